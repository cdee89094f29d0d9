/*
 * Tells the story around the swap board. Seven templates load independently; once all are in,
 * copies are placed in the window and the first board is due half a second later. From then on the
 * base class runs the board and calls StepStory after a target line. Each step is a chain of
 * doOnce delays ending in RefreshPanel, which raises GameIndex and brings the next board or the
 * end page. The templates are held until dispose gives them back.
 */
#include "game/minigames/ADPlay2DUI.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/toolkit/GLoader3D.h"
#include "game/core/ZQ/TsResLoader.h"

using ZQ::Scripts::Core::TsResLoader;

// Ready reads mainView, so it and the loading run from CreateUI's callback rather than straight in
// the constructor.
ADPlay2DUI::ADPlay2DUI() {
    CreateUI(
        "ADPlayUI", "ADPlayUI2D",
        [this](const std::any&) {
            Ready();
            LoadRes();
        },
        true);
}

void ADPlay2DUI::LoadRes() {
    const std::pair<const char*, engine::Ref<engine::GameObject> ADPlay2DUI::*> loads[] = {
        {kFire, &ADPlay2DUI::fire}, {kWater, &ADPlay2DUI::water},   {kWind, &ADPlay2DUI::wind},
        {kRole, &ADPlay2DUI::role}, {kWindow, &ADPlay2DUI::window}, {kLamp, &ADPlay2DUI::lamp},
        {kWood, &ADPlay2DUI::wood},
    };
    for (auto [path, field] : loads) {
        // The token has to be tested before hasDispose: once the window is destroyed, its own
        // members may no longer be read.
        Token alive = aliveToken();
        TsResLoader::LoadPrefab(path, [this, alive, field](const auto& handle) {
            engine::GameObject* tpl = handle.Result();
            if (alive.expired() || hasDispose) {  // the window closed while it was on its way
                if (tpl) TsResLoader::Release(tpl);
                return;
            }
            if (tpl) loaded_.push_back(tpl);
            this->*field = tpl;
            CheckLoadRes();
        });
    }
}

// Called after each finished load. Calls made while a field is still empty return early, so the
// placing below runs with all seven present; a template that comes back null keeps the board from
// being set up.
void ADPlay2DUI::CheckLoadRes() {
    engine::Log::Error("aaaa");
    for (auto* field : {&fire, &water, &window, &wind, &role, &lamp, &wood})
        if (!*field) return;
    engine::Log::Error("bbbb");
    doOnce(0.5f, [this](const std::any&) { SetBoardView(); });
    for (int i = 1; i <= 5; ++i) Place(fire.get(), "fire" + std::to_string(i));
    for (int i = 1; i <= 2; ++i)
        if (engine::GameObject* placed = Place(water.get(), "water" + std::to_string(i)))
            waterAnis.emplace_back(placed->GetComponentInChildren<engine::SkeletonAnimation>(true));
    for (int i = 1; i <= 3; ++i) Place(wind.get(), "wind" + std::to_string(i));
    if (engine::GameObject* placed = Place(role.get(), "role"))
        roleAni = placed->GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (engine::GameObject* placed = Place(window.get(), "window"))
        windowAni = placed->GetComponentInChildren<engine::SkeletonAnimation>(true);
    // Wood is waited for above but placed only by the first story step.
    Place(lamp.get(), "lamp");
}

// Gives null, after a log line, when the slot, its loader or the template is missing, so callers
// test the result before asking it for an animation. The view gets a copy, which lets one template
// fill several slots, as fire does with five.
engine::GameObject* ADPlay2DUI::Place(engine::GameObject* tpl, const std::string& slot) {
    engine::GComponent* main = mainView.get();
    engine::GObject* holder = main ? main->GetChild(slot) : nullptr;
    engine::GObject* loader = holder && holder->asCom() ? holder->asCom()->GetChild("loader") : nullptr;
    auto* wrapper = dynamic_cast<engine::GLoader3D*>(loader);
    if (!tpl || !wrapper) {
        engine::Log::Error("ADPlayUI2D has no 3D loader in " + slot);
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(tpl);
    copy->transform().localScale = {100, 100, 100};
    wrapper->SetWrapTarget(copy, false, 1, 1);
    return copy;
}

void ADPlay2DUI::Hide(const std::string& child) {
    if (engine::GComponent* main = mainView.get())
        if (engine::GObject* o = main->GetChild(child)) o->setVisible(false);
}

void ADPlay2DUI::OnBoardBuilt() {
    if (engine::GComponent* main = mainView.get())
        if (engine::GObject* board = main->GetChild("Board")) board->setVisible(true);
}

void ADPlay2DUI::StepStory() {
    switch (GameIndex) {
        case 0:
            Place(wood.get(), "wood");
            Hide("wind1");
            doOnce(1.0f, [this](const std::any&) { DoShock(); });
            break;
        case 1:
            if (roleAni) roleAni->SetAnimation(3, "4.milk", false);
            doOnce(2.33f, [this](const std::any&) { DoBabyKind(); });
            break;
        case 2: {
            if (engine::GComponent* main = mainView.get())
                if (engine::GObject* bg = main->GetChild("bg"); bg && bg->asCom())
                    for (const char* hole : {"hole1", "hole2"})
                        if (engine::GObject* o = bg->asCom()->GetChild(hole)) o->setVisible(false);
            if (roleAni) roleAni->SetAnimation(6, "5.kind_loop", true);
            Hide("water1");
            Hide("water2");
            doOnce(2.5f, [this](const std::any&) { RefreshPanel(); });
            break;
        }
        default:
            break;
    }
}

void ADPlay2DUI::DoShock() {
    if (windowAni) {
        // Clearing first stops whatever plays on other tracks, which would otherwise go on beside
        // the idle loop.
        windowAni->ClearTracks();
        windowAni->SetAnimation(1, "idle", true);
    }
    if (roleAni) roleAni->SetAnimation(1, "2.shock", false);
    doOnce(2.5f, [this](const std::any&) { DoBabyCry(); });
}

void ADPlay2DUI::DoBabyCry() {
    if (roleAni) roleAni->SetAnimation(2, "3.babycry_loop", true);
    RefreshPanel();
}

void ADPlay2DUI::DoBabyKind() {
    if (roleAni) roleAni->SetAnimation(4, "5.kind_loop", true);
    doOnce(1.33f, [this](const std::any&) { DoShock2(); });
}

void ADPlay2DUI::DoShock2() {
    for (auto& water : waterAnis)
        if (water) water->SetAnimation(1, "long", true);
    if (roleAni) roleAni->SetAnimation(5, "6.shock2", false);
    RefreshPanel();
}

// The guard keeps a second call from running the base clean-up again. Loads still under way are
// not in loaded_; their callbacks see that the window is gone and release their own template.
void ADPlay2DUI::dispose() {
    if (hasDispose) return;
    ADPlaySwapBoard::dispose();
    for (engine::GameObject* tpl : loaded_) TsResLoader::Release(tpl);
    loaded_.clear();
}
