#include "tests/game/ui/ScreensWalk.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Slider.h"
#include "engine/core/SceneManager.h"
#include "game/board/Chip.h"
#include "game/economy/Currency.h"
#include "game/progression/Furniture.h"
#include "game/progression/LevelController.h"
#include "game/progression/RoomController.h"
#include "game/progression/RoomUI.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/UiInput.h"

namespace ui_test {

namespace {
engine::GameObject* screenRoot(const char* name) { return UIController::screens().find(name)->gameObject(); }

// The first piece of furniture of the shown room whose task badge shows.
Furniture* firstBadgedPiece() {
    for (engine::Scene* scene : {engine::SceneManager::GetSceneByBuildIndex(1)})
        if (scene)
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (Furniture* f : root->GetComponentsInChildren<Furniture>())
                    if (f->taskGO && f->taskGO->activeInHierarchy()) return f;
    return nullptr;
}
}  // namespace

std::vector<const engine::Text*> ScreensWalk::shownTexts(const engine::GameObject* root) {
    std::vector<const engine::Text*> out;
    for (const auto& item : engine::Canvas::DrawOrder()) {
        auto* text = dynamic_cast<const engine::Text*>(item.graphic);
        if (!text || !item.visible || item.alpha < 0.05f || text->visibleText().empty()) continue;
        if (root && !text->transform().IsChildOf(&root->transform())) continue;
        out.push_back(text);
    }
    return out;
}

void ScreensWalk::walk(const Stop& stop) {
    app->advance(2);
    // the room, as a completion shows it: the progress panel in with its reward chip
    RoomUI* room = RoomUI::instance();
    engine::GameObject* progress = room->taskProgressSlider->gameObject()->parent();
    const float rest = progress->transform().anchoredPosition.y;
    progress->transform().anchoredPosition.y = RoomUI::kProgressShownY;
    room->taskProgressRewardChip->gameObject()->SetActive(true);
    app->runFrames(1);
    stop("the room screen", screenRoot("RoomUI"));
    progress->transform().anchoredPosition.y = rest;
    room->taskProgressRewardChip->gameObject()->SetActive(false);

    UIController::instance()->showScreen("GameUI");
    app->advance(2);
    stop("the board", screenRoot("GameUI"));
    stop("the task strip", UIController::popups().find("TasksPopup")->gameObject());
    UIController::instance()->showScreen("RoomUI");
    app->advance(2);

    const auto entries = UIController::popups().entries();  // a copy: nothing here registers
    for (const auto& [name, popup] : entries) {
        if (name == "TasksPopup" || !popup) continue;
        if (name == "TaskPopup") {
            Furniture* piece = firstBadgedPiece();
            ASSERT_NE(piece, nullptr);
            ASSERT_TRUE(testing_support::tapObject(*app, piece->taskGO.get()));
        } else if (name == "VariantsPopup") {
            Furniture* piece = firstBadgedPiece();
            ASSERT_NE(piece, nullptr);
            Furniture::instance(piece);
            UIController::showPopup(name);
        } else if (name == "LevelPopup") {
            Currency::SetValue(ItemType::Exp, LevelController::expSumToLevel(2));
            UIController::showPopup(name);
        } else {
            UIController::showPopup(name);
        }
        app->advance(0.6);
        engine::GameObject* root = popup->gameObject();
        if (root->activeInHierarchy()) stop(name, root);
        UIController::hidePopup(name);
        app->advance(0.6);
    }
}

}  // namespace ui_test
