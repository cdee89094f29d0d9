/*
 * Runs the story side of the swap-three game. The story template is loaded and instantiated first,
 * then the window is created, and the board is built half a second after Ready. From there the
 * base class drives play and calls back here when a board is built, when a story step is due and
 * when a target line is made.
 */
#include "game/minigames/ADPlayUI.h"

#include "engine/core/Log.h"
#include "game/core/ZQ/TsResLoader.h"
#include "game/minigames/ADPlayUtils.h"

using ZQ::Scripts::Core::TsResLoader;

ADPlayUI::ADPlayUI() {
    Token alive = aliveToken();
    // The load can finish after this object is gone, so the token is tested before any member is
    // touched.
    TsResLoader::LoadPrefab(kStory, [this, alive](const auto& handle) {
        if (!alive.expired()) StoryLoaded(handle.Result());
    });
}

void ADPlayUI::StoryLoaded(engine::GameObject* tpl) {
    if (hasDispose) return;
    if (!tpl) {
        // No story, no window: give the player the room back rather than a blank screen.
        engine::Log::Error("the 3D mini-game's story did not load; the game is not opened");
        dispose();
        ADPlayUtils::SetRoomViewActive(true);
        return;
    }
    scene = engine::Instantiate(tpl);
    stroy = scene->GetComponentInChildren<ADPlay_3>(true);
    TsResLoader::Release(tpl);
    CreateUI(
        "ADPlayUI", "ADPlayUI",
        [this](const std::any&) {
            Ready();
            // Stays hidden until OnBoardBuilt shows it, so no unfilled board is seen.
            if (engine::GComponent* main = mainView.get()) main->setVisible(false);
            doOnce(0.5f, [this](const std::any&) { SetBoardView(); });
        },
        true);
}

void ADPlayUI::OnBoardBuilt() {
    if (engine::GComponent* main = mainView.get()) main->setVisible(true);
}

void ADPlayUI::OnTargetLine() {
    doOnce(kNextBoardSeconds, [this](const std::any&) { RefreshPanel(); });
}

void ADPlayUI::StepStory() {
    if (stroy) stroy->PlayStep();
}

void ADPlayUI::Destroy() {
    if (engine::GameObject* story = scene.get()) engine::Destroy(story);
    scene = nullptr;
    stroy = nullptr;
    ADPlaySwapBoard::Destroy();
}
