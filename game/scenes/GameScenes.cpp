#include "game/scenes/GameScenes.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DataAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/board/ItemsConfig.h"
#include "game/board/ItemsController.h"
#include "game/core/AudioController.h"
#include "game/core/Loading.h"
#include "game/core/LocalizationController.h"
#include "game/core/SaveController.h"
#include "game/core/TestLoadAA.h"
#include "game/core/TestLoadJS.h"
#include "game/core/TimerController.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/liveops/NotificationController.h"
#include "game/liveops/RateController.h"
#include "game/offers/GoldenPassController.h"
#include "game/scenes/PopupContents.h"
#include "game/offers/OffersController.h"
#include "game/offers/VipController.h"
#include "game/progression/LevelController.h"
#include "game/progression/TasksController.h"
#include "game/progression/TutorialController.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/EventParts.h"
#include "game/scenes/EventRoomScenes.h"
#include "game/scenes/GashaponScenes.h"
#include "game/scenes/MainCanvas.h"
#include "game/scenes/MiniGameScenes.h"
#include "game/scenes/OfferScenes.h"
#include "game/scenes/RoomScenes.h"
#include "game/core/HttpManager.h"
#include "game/economy/IAPController.h"
#include "game/economy/Product.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/TutorialContent.h"
#include "game/progression/RoomUI.h"
#include "game/ui/Popup.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AppsFlyerController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "game/ui/UILayerManager.h"

using engine::GameObject;

void buildBootScene() { GameObject::Create("Loading")->AddComponent<Loading>(); }

void buildStartupScene() { GameObject::Create("TestLoadJS")->AddComponent<TestLoadJS>(); }

void buildMainScene() {
    auto* restore = GameObject::Create("RestorePopup");
    restore->SetActive(false);
    auto* save = GameObject::Create("SaveController")->AddComponent<SaveController>();
    save->restorePopup = restore;
    GameObject::Create("LocalizationController")->AddComponent<LocalizationController>();
    auto* timers = GameObject::Create("TimerController")->AddComponent<TimerController>();
    // The groups other features read; none is drawn by chance at present.
    GameObject::Create("AnalyticsController")->AddComponent<AnalyticsController>()->abGroups = {
        {"UG_ROOM2D", ABGroupState::Finished, false, {0}, {1}},
        {"UG_AD_UNLIMITED", ABGroupState::Finished, false, {0}, {1}},
        {"UG_REWARDED_DELAY", ABGroupState::Finished, false, {0}, {1}},
    };
    auto* ads = GameObject::Create("AdController")->AddComponent<AdController>();
    // The floating text of a tapped ad that is not loaded: a template, copied under the button.
    // As narrow as an ad button, so it rises inside the list that holds the button.
    auto* notLoaded = scene_parts::placed("NotLoadedAdText", ads->gameObject(), {0.5f, 0.5f}, {0, 0}, {250, 90});
    scene_parts::label(scene_parts::stretched("Text", notLoaded), "The video is not ready yet", 32,
                       {0.85f, 0.20f, 0.15f});
    notLoaded->SetActive(false);
    ads->notLoadedAdText = notLoaded;
    GameObject::Create("AppsFlyerController")->AddComponent<AppsFlyerController>();
    auto* iap = GameObject::Create("IAPController")->AddComponent<IAPController>();
    iap->_config = engine::DataAssets::Load<ProductsConfig>("Configs/ProductsConfig");
    // the pictures the reward popup shows for each gem pack
    for (std::size_t i = 0; iap->_config && i < iap->_config->_products.size(); ++i) {
        auto* icon = scene_parts::placed("GemPackIcon_" + std::to_string(i + 1), iap->gameObject(), {0.5f, 0.5f},
                                         {0, 0}, {320, 320});
        scene_parts::paint(icon, scene_parts::kWhite, false)->sprite = iap->_config->_products[i].Icon();
        iap->Icon.push_back(icon);
    }
    GameObject::Create("HttpManager")->AddComponent<HttpManager>();
    auto* audio = GameObject::Create("AudioController")->AddComponent<AudioController>();
    for (auto& [name, field] : AudioController::sourceFields()) {  // effects play a clip of their own name
        auto* source = GameObject::Create(name, audio->gameObject())->AddComponent<engine::AudioSource>();
        if (std::string_view(name) != "gameplayMusic") source->clip = std::make_shared<engine::AudioClip>(name);
        audio->*field = source;
    }
    audio->gameplayMusic->loop = true;
    auto* events = GameObject::Create("EventController")->AddComponent<EventController>();
    GameObject::Create("NotificationController")->AddComponent<NotificationController>();
    GameObject::Create("RateController")->AddComponent<RateController>();
    auto* items = GameObject::Create("ItemsController")->AddComponent<ItemsController>();
    items->itemsConfig = engine::DataAssets::Load<ItemsConfig>("Configs/ItemsConfig");
    auto* sourceArrow = GameObject::Create("SourceFindHelper", items->gameObject());
    sourceArrow->SetActive(false);
    items->sourceFindHelper = sourceArrow;
    auto* tutorial = GameObject::Create("TutorialController")->AddComponent<TutorialController>();
    auto* vip = GameObject::Create("VipController")->AddComponent<VipController>();
    buildGoldenPassRewardIcons(GameObject::Create("GoldenPassController")->AddComponent<GoldenPassController>());
    GameObject::Create("OffersController")->AddComponent<OffersController>();
    GameObject::Create("LevelController")->AddComponent<LevelController>()->rewards =
        LevelController::loadRewards("Configs/LevelRewards");
    UIController* ui = buildMainCanvas();
    // the VIP window's store texts are the VIP controller's
    for (const auto& p : ui->popupsList) {
        if (!p || p->gameObject()->name() != "VipPopup") continue;
        vip->androidText = p->tween->child("AndroidText");
        vip->iOSText = p->tween->child("IOSText");
    }
    // the settings popup's switches are the audio controller's
    for (const auto& p : ui->popupsList) {
        if (!p || p->gameObject()->name() != "SettingsPopup") continue;
        auto bind = [audio](GameObject* go, void (AudioController::*change)()) {
            if (!go) return go;
            go->GetComponent<engine::Button>()->onClick.Bind(audio, change);
            return go;
        };
        audio->soundButton = bind(p->tween->child("SoundButton"), &AudioController::changeSound);
        audio->musicButton = bind(p->tween->child("MusicButton"), &AudioController::changeMusic);
    }
    buildBoard(ui, items);
    Popup* roomScreen = nullptr;
    for (const auto& screen : ui->screensList)
        if (screen && screen->gameObject()->name() == "RoomUI") roomScreen = screen.get();
    buildTutorial(tutorial, ui, roomScreen ? roomScreen->GetComponent<RoomUI>() : nullptr);
    buildEventParts(events, timers, ui);
    buildRoomController();
    // after the rooms: a finished game that an update gave new rooms resumes at the first of them
    GameObject::Create("TasksController")->AddComponent<TasksController>();
    // The counters of the top bars: their widgets take these places when they come up.
    for (ItemType type : {ItemType::Coin, ItemType::Gem, ItemType::Energy, ItemType::Exp, ItemType::GoldenStar,
                          ItemType::EventCoin, ItemType::EventEnergy})
        Currency::registerCounter(type);
}

namespace {
constexpr int kMaskSortingOrder = 1000;
}  // namespace

void registerGameScenes(engine::SceneManager& scenes) {
    scenes.registerScene("Assets/ZQ/Scenes/Boot", [](engine::Scene&) { buildBootScene(); }, 0);
    // A room's id is its scene's build index, so the start-up and main scenes, loaded by path, sit after them.
    registerRoomScenes(scenes);
    registerEventRoomScenes(scenes);
    scenes.registerScene(Loading::kStartupScenePath, [](engine::Scene&) { buildStartupScene(); }, 20);
    scenes.registerScene(TestLoadJS::kMainScenePath, [](engine::Scene&) { buildMainScene(); }, 21);
    registerMiniGameScenes(scenes);
    registerGashaponTemplates();
    registerOfferTemplates();
    engine::AssetCatalog::registerTemplate(TestLoadAA::kCubeAddress, [](GameObject* root) {
        root->transform().sizeDelta = {100, 100};
    });
    // The modal mask behind masked package windows: a full-screen shade that takes the taps.
    using ZQ::Scripts::Core::UILayerManager;
    engine::AssetCatalog::registerTemplate(UILayerManager::kMaskAddress, [](GameObject* root) {
        // above the screens, so that a tap on a masked window never reaches a button under it
        root->AddComponent<engine::Canvas>()->sortingOrder = kMaskSortingOrder;
        root->AddComponent<engine::GraphicRaycaster>();
        auto* shade = GameObject::Create("Shade", root)->AddComponent<engine::Image>();
        shade->color = {0, 0, 0, 0.6f};
        shade->gameObject()->transform().StretchToParent();
    });
}
