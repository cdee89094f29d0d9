/*
 * Runs the main scene's UI controller through start-up, screen switches, typed windows, scene
 * reloads and the room's furniture. The controller keeps two static registries by name, screens
 * and popups, and the tests reach nearly everything through them. Switches and popups run on
 * timers and tweens, so a test makes a call, advances the App by a little less and then a little
 * more than the delay, and checks both sides. The helpers build a room with its camera and
 * furniture by hand. The last test uses an App of its own, with a controller whose list it fills
 * itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/PublisherSdk.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/toolkit/GRoot.h"
#include "engine/toolkit/UIPackage.h"
#include "engine/tween/Tween.h"
#include "game/board/FieldController.h"
#include "game/core/TestLoadJS.h"
#include "game/progression/Furniture.h"
#include "game/progression/FurnitureClick.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/progression/TutorialController.h"
#include "game/services/SDKManager.h"
#include "game/ui/IParametricWindow.h"
#include "game/ui/UILayerManager.h"
#include "game/ui/Window.h"
#include "tests/game/ui/MainUiFixture.h"
#include "tests/support/UiInput.h"

using engine::GameObject;
using ui_test::MainUiTest;

namespace {

// The typed window of the scene's "ContentPopup": Setup notes what it was given and whether the popup
// was still shut then; each activation notes the data it found.
class ContentPopup : public engine::Behaviour, public IParametricWindow<std::string> {
public:
    // The popup must still be shut at this point, because OnEnable reads the data. Were it
    // activated first, it would open on the data of the showing before.
    void Setup(std::string data) override {
        this->data = std::move(data);
        shutWhenSetUp = !gameObject()->activeSelf();
    }
    // Keeps one entry per activation, since the popup can be shown several times; the tests look
    // at the last one.
    void OnEnable() override { seenOnEnable.push_back(data); }
    std::string data;
    bool shutWhenSetUp = false;
    std::vector<std::string> seenOnEnable;
};

class UIControllerTest : public MainUiTest {
protected:
    // Looks the controller up at each call, so a test that reloads the scene keeps no stale
    // reference.
    static UIController& ui() { return *UIController::instance(); }
    // Gives null for a name that is not registered. shown() uses the result unchecked, so it needs
    // a registered name.
    static Popup* screen(const std::string& name) { return UIController::screens().find(name); }
    // Being active is not enough: the screen's Canvas must be enabled as well.
    static bool shown(const std::string& name) {
        Popup* s = screen(name);
        return s->gameObject()->activeInHierarchy() && s->GetComponent<engine::Canvas>()->enabled();
    }
    static engine::Image* splash() { return ui().splash.get(); }

    // A room controller with its camera and a loaded room's 3D root, as a room scene brings them.
    RoomController* addRoom() {
        auto* rooms = GameObject::Create("RoomController")->AddComponent<RoomController>();
        auto* cameraGo = GameObject::Create("RoomCamera");
        cameraGo->transform().anchoredZ = -500;
        rooms->cameraRoom = cameraGo->AddComponent<engine::Camera>();
        auto* room = GameObject::Create("Room");
        // The inner call makes "3D" under the room and the outer one makes "Room" under that.
        // roomRoot is this innermost object, the one switched off and on with the room screen.
        roomRoot = GameObject::Create("Room", GameObject::Create("3D", room));
        // The id is 1 and the tests look for the room's scene at build index 1.
        firstRoom.id = 1;
        // Replaces the whole static list with a pointer to a member of this fixture.
        RoomController::rooms() = {&firstRoom};
        return rooms;
    }
    // A piece of furniture with a tappable box of its rect, centred at (x, y) in front of the room.
    Furniture* addFurniture(Task* task, float x, float y) {
        // Needs roomRoot, so addRoom() has to run first.
        engine::App::BuildScope scope;  // the task is set before it wakes
        auto* go = GameObject::Create("Sofa", roomRoot);
        go->transform().anchoredPosition = {x, y};
        // Centred at (540, 1000), this covers x from 390 to 690 and y from 900 to 1100. A tap at
        // (600, 1050) hits it and one at (100, 1000) misses.
        go->transform().sizeDelta = {300, 200};
        auto* furniture = go->AddComponent<Furniture>();
        furniture->task = task;
        furniture->variantsTr = GameObject::Create("Variants", go);
        for (int i = 0; i < 2; ++i) GameObject::Create("Variant" + std::to_string(i), furniture->variantsTr.get());
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<FurnitureClick>()->furniture = furniture;
        return furniture;
    }

    GameObject* roomRoot = nullptr;
    Room firstRoom;
    Task task;  // outlives the App, as loaded tasks do
};

// Checks the frame rate, tween defaults, board size and layer order that the UI has after
// start-up, then the markers that depend on a stored preference.
TEST_F(UIControllerTest, StartUpSettingsOfTheUi) {
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(engine::Tween::defaultUnscaled());
    EXPECT_FLOAT_EQ(engine::Tween::timeScale(), 1);
    EXPECT_EQ(FieldController::widthField(), 7);
    EXPECT_EQ(FieldController::heightField(), 9);
    engine::GRoot& root = engine::GRoot::inst();
    EXPECT_FLOAT_EQ(root.width(), 1080);
    EXPECT_FLOAT_EQ(root.height(), 1920);
    // Guards the loop below, which reads the first four children by index.
    ASSERT_GE(root.numChildren(), 4);
    const char* layers[] = {"Sprite", "Window", "Top", "Guide"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(root.GetChildAt(i)->name, layers[i]);
    app->advance(0.5);
    EXPECT_NE(engine::UIPackage::GetByName("CommonUI"), nullptr);

    // The energy-for-ad markers show while "ENERGY_AD_SHOWN" is 0.
    const char* shopMarker = "Tween/Scroll View/Viewport/Content/EnergyContent/EnergyAd/First";
    EXPECT_TRUE(object("EnergyPopup")->child("Tween/WithVip/Energy/EnergyForAd/First")->activeSelf());
    EXPECT_TRUE(object("ShopPopup")->child(shopMarker)->activeSelf());
    EXPECT_TRUE(object("ShopEventPopup")->child(shopMarker)->activeSelf());
    // The preference is set before the restart, so the markers checked next are those of a newly
    // started UI.
    app->prefs().SetInt("ENERGY_AD_SHOWN", 1);
    restart();
    EXPECT_FALSE(object("EnergyPopup")->child("Tween/WithVip/Energy/EnergyForAd/First")->activeSelf());
    EXPECT_FALSE(object("ShopPopup")->child(shopMarker)->activeSelf());
}

// Popups are looked up by name, so a missing entry would show up in play as a popup that does not
// open. They are registered although they start shut.
TEST_F(UIControllerTest, EveryNameTheGameOpensIsRegistered) {
    for (const char* name : {"GameUI", "RoomUI"}) EXPECT_NE(screen(name), nullptr) << name;
    for (const char* name :
         {"TasksPopup", "TaskPopup", "VariantsPopup", "EnergyPopup", "ShopPopup", "ShopEventPopup", "LeaderboardPopup",
          "OfferPopup", "OfferClosePopup", "ProgressionOfferPopup", "RewardPopup", "LevelPopup", "FreeCoins1Popup",
          "FreeCoins2Popup", "SettingsPopup", "GoldenPassPopup", "BuyGoldenPassPopup", "VipPopup", "InventoryPopup",
          "RoomsPopup", "RoomCompletePopup", "EventCompletePopup", "EventNoticePopup", "ActivityPopup",
          "AchievementPopup", "NotificationsRequestPopup", "InfoPopup", "ContentPopup", "AchievementRewardPopup",
          "TournamentFinishedPopup", "TournamentInfoPopup", "EditNamePopup"}) {
        Popup* p = popup(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_FALSE(p->gameObject()->activeSelf()) << name << " starts shut";
        EXPECT_NE(p->tween.get(), nullptr) << name;
    }
    EXPECT_FALSE(ui().isActivePopup());
    EXPECT_NE(object("SettingsPopup")->child("Tween/VersionText"), nullptr);
    EXPECT_NE(GameObject::Find("Canvas")->child("Splash/Bg"), nullptr);
    EXPECT_EQ(ui().splash->gameObject()->parent(), ui().canvasUI->gameObject());
}

// The splash fades in for 0.3 s, the screens change behind it, and it fades out again. Times below
// count from the tap, first on the play button and later on the home button.
TEST_F(UIControllerTest, ScreenSwitchRunsBehindTheSplashAndTheTaskListFollows) {
    RoomController* rooms = addRoom();
    // The opening must be over first, or its own splash and screen changes would mix with the
    // switch under test.
    app->advance(1);  // the new controller's room opening ends
    ASSERT_TRUE(shown("RoomUI"));
    ASSERT_FALSE(shown("GameUI"));

    // The room screen's play button.
    ASSERT_TRUE(testing_support::tapObject(*app, screen("RoomUI")->gameObject()->child("BottomButtons/PlayButton")));
    EXPECT_TRUE(splash()->gameObject()->activeSelf());
    app->advance(0.2);
    EXPECT_GT(splash()->color.a, 0.3f);
    EXPECT_TRUE(shown("RoomUI")) << "nothing switches while the splash fades in";
    EXPECT_FALSE(open("TasksPopup"));
    // 0.35 s in all, just past the 0.3 s at which the screens change and the task list opens.
    app->advance(0.15);  // past 0.3 s: the switch
    EXPECT_TRUE(shown("GameUI"));
    EXPECT_FALSE(screen("RoomUI")->gameObject()->activeSelf());
    EXPECT_FALSE(roomRoot->activeSelf()) << "leaving the room screen takes the room off";
    EXPECT_TRUE(open("TasksPopup")) << "0.3 s after the call";
    // 0.7 s in all, past both fades of 0.3 s.
    app->advance(0.35);
    EXPECT_FALSE(splash()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(splash()->color.a, 0);
    EXPECT_EQ(engine::PublisherSdkStandIn::current().bannerShown(), TutorialController::isFinish())
        << "the board screen shows the banner once the tutorial is over";

    // The room's scene went away meanwhile: coming back opens it again.
    engine::SceneManager::UnloadScene(engine::SceneManager::GetSceneByBuildIndex(1));
    app->runFrames(1);
    ASSERT_EQ(engine::SceneManager::GetSceneByBuildIndex(1), nullptr);

    // And back, by the board screen's home button.
    ASSERT_TRUE(testing_support::tapObject(*app, screen("GameUI")->gameObject()->child("Bottom/HomeButton")));
    app->advance(0.35);
    EXPECT_TRUE(shown("RoomUI"));
    EXPECT_FALSE(shown("GameUI"));
    EXPECT_TRUE(roomRoot->activeSelf());
    // In the room the UI camera is drawn over the room camera: it becomes an overlay in that
    // camera's stack, and the canvas is rendered through it.
    EXPECT_EQ(ui().cameraUI->renderType, engine::Camera::RenderType::Overlay);
    ASSERT_EQ(rooms->cameraRoom->cameraStack.size(), 1u);
    EXPECT_EQ(rooms->cameraRoom->cameraStack[0].get(), ui().cameraUI.get());
    EXPECT_EQ(ui().canvasUI->renderMode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_TRUE(RoomController::opening()) << "the room's scene is not loaded: it is opened";
    // 0.75 s since the home button: the task list was told to hide at 0.3 s and has had time to
    // slide out.
    app->advance(0.4);
    EXPECT_NE(engine::SceneManager::GetSceneByBuildIndex(1), nullptr);
    EXPECT_FALSE(open("TasksPopup")) << "hidden 0.3 s after the call, shut once it slid out";
    EXPECT_TRUE(engine::PublisherSdkStandIn::current().bannerShown()) << "off the board with the tutorial done";

    // Showing the current screen again must not add the UI camera to the stack a second time,
    // which would make its size 2.
    ui().showScreen("RoomUI");  // again: the camera is stacked once
    app->advance(1);
    EXPECT_EQ(rooms->cameraRoom->cameraStack.size(), 1u);
}

// Follows the path of the data: Show hands it to Setup while the popup is shut, then activates the
// popup, whose OnEnable finds it in place.
TEST_F(UIControllerTest, TypedWindowSetsUpItsPopupThenShowsIt) {
    // The scene's popup has no typed component of its own here, so the test adds one to it.
    auto* logic = object("ContentPopup")->AddComponent<ContentPopup>();
    using ContentWindow = Window<std::string, ContentPopup>;
    auto& window = ContentWindow::Instance();
    EXPECT_EQ(&window, &ContentWindow::Instance()) << "one per pair of types";
    EXPECT_FALSE(window.IsVisible());

    window.Show("Toolbox_5");
    EXPECT_EQ(logic->data, "Toolbox_5");
    EXPECT_TRUE(logic->shutWhenSetUp);
    ASSERT_FALSE(logic->seenOnEnable.empty());
    EXPECT_EQ(logic->seenOnEnable.back(), "Toolbox_5") << "the popup opens on the data";
    EXPECT_TRUE(window.IsVisible());
    window.Show("Gem_2");  // shown again while open: set up and activated again
    EXPECT_EQ(logic->seenOnEnable.back(), "Gem_2");

    window.Hide();
    // Hide starts the slide out, and the popup stays active until that ends.
    EXPECT_TRUE(window.IsVisible()) << "until its slide out ends";
    app->advance(0.3);
    EXPECT_FALSE(window.IsVisible());

    // A reloaded scene: the window takes the popup now registered under its name.
    engine::SceneManager::LoadScene(TestLoadJS::kMainScenePath);
    app->runFrames(2);
    // The component added above went with the old scene, so the new popup needs its own. The
    // window reference stays valid, as the window does not belong to the scene.
    auto* reloaded = object("ContentPopup")->AddComponent<ContentPopup>();
    window.Show("Coin_3");
    EXPECT_EQ(reloaded->data, "Coin_3");
    EXPECT_TRUE(window.IsVisible());
}

// The registries are static and outlive the scene. After a reload the same names, in the same
// order, must lead to the new objects.
TEST_F(UIControllerTest, RegistriesOutliveAReloadAndTakeTheNewObjects) {
    const std::size_t popups = UIController::popups().size(), screens = UIController::screens().size();
    std::vector<std::string> order;
    for (const auto& [name, p] : UIController::popups().entries()) order.push_back(name);
    GameObject* oldShop = object("ShopPopup");
    // The Ref tells that the object is gone; the raw pointer is used for a comparison of addresses
    // only.
    engine::Ref<GameObject> oldRef = oldShop;

    engine::SceneManager::LoadScene(TestLoadJS::kMainScenePath);
    app->runFrames(2);
    EXPECT_FALSE(oldRef) << "the old scene is gone";
    ASSERT_NE(popup("ShopPopup"), nullptr);
    EXPECT_NE(object("ShopPopup"), oldShop);
    EXPECT_TRUE(object("ShopPopup")->scene()->isLoaded());
    EXPECT_EQ(UIController::popups().size(), popups) << "replaced, not added";
    EXPECT_EQ(UIController::screens().size(), screens);
    std::vector<std::string> after;
    for (const auto& [name, p] : UIController::popups().entries()) after.push_back(name);
    // Sizes alone would not show a name that was removed and added again at the end.
    EXPECT_EQ(after, order);
    UIController::showPopup("ShopPopup");
    EXPECT_TRUE(open("ShopPopup"));
}

TEST_F(UIControllerTest, LostOrdersAreReplayedOneSecondAfterStart) {
    // The main scene has just come up: the replay waits a second.
    EXPECT_FALSE(SDKManager::LostOrderDealed());
    // 0.9 s and then 1.1 s, on either side of the one-second wait.
    app->advance(0.9);
    EXPECT_FALSE(SDKManager::LostOrderDealed());
    app->advance(0.2);
    EXPECT_TRUE(SDKManager::LostOrderDealed());
}

TEST_F(UIControllerTest, TapOnFurnitureInTheRoomOpensItsVariants) {
    addRoom();
    Furniture* sofa = addFurniture(&task, 540, 1000);
    app->runFrames(1);
    // On waking, the furniture has entered itself in its task; the test relies on that link before
    // it taps.
    ASSERT_EQ(task.furniture.get(), sofa);

    // Each case: what stands in the way, then a tap at a point of the screen.
    struct Case {
        const char* what;
        engine::Vector2 at;
        bool opens;
    } cases[] = {
        {"beside the sofa", {100, 1000}, false},
        {"while a popup is open", {540, 1000}, false},
        {"before the tutorial is done", {540, 1000}, false},
        {"on the sofa", {600, 1050}, true},
    };
    // The case that opens the popup comes last, so the three before it start with the variants
    // shut and no furniture chosen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string what = c.what;
        if (what == "while a popup is open") object("RewardPopup")->SetActive(true);
        // Puts the tutorial at a step, so it counts as unfinished for this tap. Clearing the steps
        // at the end of the round undoes it.
        if (what == "before the tutorial is done") testing_support::tutorialStandsAt(TutorialStep{});
        testing_support::tap(*app, c.at);
        EXPECT_EQ(open("VariantsPopup"), c.opens);
        // The chosen furniture and the popup must agree: a blocked tap leaves both untouched.
        EXPECT_EQ(Furniture::instance() == sofa, c.opens);
        object("RewardPopup")->SetActive(false);
        TutorialController::instance()->steps.clear();
    }
    app->advance(1.2);
    EXPECT_FLOAT_EQ(sofa->variantsTr->child("Variant0")->transform().localScale.x, 1) << "its variant grew back";

    // Off the room screen the room takes no taps.
    object("VariantsPopup")->SetActive(false);
    // Clears the choice made by the last case, or the final check would find the old sofa even
    // though the tap did nothing.
    Furniture::instance(nullptr);
    ui().showScreen("GameUI");
    app->advance(1);
    testing_support::tap(*app, {600, 1050});
    EXPECT_EQ(Furniture::instance(), nullptr);
}

// Counts from the start of taskTest: the room screen is called at 1 s, the screens change 0.3 s
// later behind the splash, and the sofa appears at 1.5 s. The checks stand at 0.9 s, 1.1 s and
// 1.55 s.
TEST_F(UIControllerTest, FurnitureRevealsAfterATask) {
    RoomController* rooms = addRoom();
    Furniture* sofa = addFurniture(&task, 540, 1000);
    app->runFrames(1);

    // From the task list: a second later the room screen comes up, half a second on the sofa appears.
    ui().showScreen("GameUI");
    app->advance(1);
    ASSERT_TRUE(open("TasksPopup"));
    ui().StartCoroutine(ui().taskTest(&task));
    app->advance(0.9);
    EXPECT_TRUE(open("TasksPopup"));
    app->advance(0.2);
    EXPECT_TRUE(splash()->gameObject()->activeSelf()) << "the switch to the room is under way";
    app->advance(0.45);
    EXPECT_EQ(Furniture::instance(), sofa);
    EXPECT_LT(sofa->variantsTr->child("Variant0")->transform().localScale.x, 1) << "its appearance has begun";
    EXPECT_TRUE(shown("RoomUI"));
    EXPECT_FALSE(open("TasksPopup"));
    EXPECT_EQ(rooms->lastLoadedScene(), 1) << "its room was opened";

    // From the task popup: the popup closes after 0.5 s and the variants open, or the close-up ends.
    for (bool withVariants : {true, false}) {
        SCOPED_TRACE(withVariants ? "with variants" : "without");
        // Shuts what the step before may have left open, so that the second round can show that no
        // variants open.
        object("VariantsPopup")->SetActive(false);
        UIController::showPopup("TaskPopup");
        app->advance(0.3);
        ui().StartCoroutine(ui().furnitureUpdateView(withVariants));
        // 0.4 s and then 0.8 s, before and after the 0.5 s at which the task popup is told to
        // close.
        app->advance(0.4);
        EXPECT_TRUE(open("TaskPopup"));
        app->advance(0.4);
        EXPECT_FALSE(open("TaskPopup"));
        EXPECT_EQ(open("VariantsPopup"), withVariants);
    }
}

}  // namespace

namespace {

// Needs no main scene: a bare App and a hand-filled list are enough to see how equal names are
// settled.
TEST(UIControllerRegistration, AmongObjectsOfOneNameTheLastInTheListWins) {
    engine::App app(testing_support::quietOptions());
    std::vector<Popup*> made;
    {
        // The controller wakes when this scope ends and then finds the complete list.
        engine::App::BuildScope scope;  // the lists are set before the controller wakes
        auto* ui = GameObject::Create("UIController")->AddComponent<UIController>();
        for (const char* name : {"Twin", "Other", "Twin"}) {
            auto* go = GameObject::Create(name);
            // The popups stay inactive, so what the registry holds comes from the controller's
            // list.
            go->SetActive(false);
            made.push_back(go->AddComponent<Popup>());
            ui->popupsList.push_back(made.back());
        }
    }
    // The list runs Twin, Other, Twin. The third entry replaces the object of the first under the
    // same name, which leaves two names, with Twin still in front.
    EXPECT_EQ(UIController::popups().find("Twin"), made[2]);
    EXPECT_EQ(UIController::popups().find("Other"), made[1]);
    ASSERT_EQ(UIController::popups().size(), 2u);
    EXPECT_EQ(UIController::popups().entries()[0].first, "Twin") << "the name keeps its first place";
}

}  // namespace
