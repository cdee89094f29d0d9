#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/AnalyticsSink.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/FieldController.h"
#include "game/board/ItemsController.h"
#include "game/liveops/TournamentConfig.h"
#include "game/liveops/TournamentData.h"
#include "game/liveops/TournamentsController.h"
#include "game/progression/Furniture.h"
#include "game/progression/TaskPopup.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

namespace tournament_test {

using Tournaments::TournamentsController;

// The shipped game on a fresh save, started Monday 5 January 2026 at 09:00 (the zone is UTC), with
// what the tournament tests do as a player: deliver a story task from its popup, and look at popups.
class TournamentFixture : public testing_support::GameFixture {
protected:
    static engine::DateTime monday() { return engine::DateTime(2026, 1, 5); }

    void SetUp() override { bootAt(engine::DateTime(2026, 1, 5, 9, 0, 0)); }

    // Starts the game with the clocks at local time `at` and waits for the room behind the splash.
    void bootAt(engine::DateTime at, const std::string& storedRecord = "") {
        start();
        engine::Clocks::SetZoneOffsetSeconds(0);
        engine::Clocks::SetUtcNow(at);
        if (!storedRecord.empty()) app->prefs().SetString(TournamentsController::SavePath, storedRecord);
        ASSERT_TRUE(runUntilScene("0_Main"));
        settle();
    }
    // The same save again, later.
    void restartAt(engine::DateTime at) {
        stop();
        bootAt(at);
    }
    void settle() {
        for (int i = 0; i < 600 && UIController::instance()->splash->gameObject()->activeSelf(); ++i) app->runFrames(1);
        app->advance(0.5);
    }

    static TournamentsController& tournaments() { return *TournamentsController::Instance(); }
    static Tournaments::TournamentConfig& config() {
        return *engine::DataAssets::Load<Tournaments::TournamentConfig>(TournamentsController::ConfigPath);
    }
    Tournaments::TournamentData record() const {
        auto data = Tournaments::TournamentData::FromJson(app->prefs().GetString(TournamentsController::SavePath, ""));
        EXPECT_TRUE(data) << "the stored record reads";
        return data ? std::move(*data) : Tournaments::TournamentData{};
    }

    static Popup* popup(const std::string& name) { return UIController::popups().find(name); }
    static bool open(const std::string& name) { return popup(name)->gameObject()->activeSelf(); }
    static std::string text(const std::string& popupName, const std::string& path) {
        engine::GameObject* go = popup(popupName)->gameObject()->child(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    bool tapButton(engine::GameObject* go) { return go && testing_support::tapObject(*app, go); }

    static int events(const std::string& name) {
        int n = 0;
        for (const auto& e : engine::AnalyticsSinkStandIn::current().events)
            if (e.name == name) ++n;
        return n;
    }

    static Task* story(const std::string& id) { return TasksController::FindDefaultTask(id); }

    // Delivers an active story task of the shown room as a player does: what it asks for is put on the
    // board, its furniture's popup opened and Deliver tapped, and the style popup that follows closed.
    void deliver(Task* task) {
        ASSERT_NE(task, nullptr);
        ASSERT_TRUE(task->active()) << task->id;
        ASSERT_NE(task->furniture.get(), nullptr) << task->id;
        for (const ItemCount& row : task->itemsCount)
            for (int i = 0; i < row.count; ++i) {
                if (FieldController::firstFreeCellId() == -1) makeRoom(task);
                ASSERT_NE(Chip::create(row.item, FieldController::firstFreeCellId()), nullptr);
            }
        Furniture::instance(task->furniture.get());
        UIController::showPopup("TaskPopup");
        app->advance(0.4);
        auto* taskPopup = popup("TaskPopup")->gameObject()->GetComponent<TaskPopup>();
        ASSERT_TRUE(tapButton(taskPopup->completeButton->gameObject())) << task->id;
        ASSERT_TRUE(task->completed()) << task->id;
        app->advance(1.5);
        if (open("VariantsPopup")) {
            ASSERT_TRUE(tapButton(popup("VariantsPopup")->gameObject()->child("Tween/Header/CloseButton")));
        }
        app->advance(1.0);
        // an offer the task started may show over the room; the player closes it
        if (open("OfferPopup")) {
            ASSERT_TRUE(tapButton(popup("OfferPopup")->gameObject()->child("Tween/Header/CloseButton")));
            app->advance(1.0);
        }
    }
    // A full board gives up a chip nothing asks for.
    static void makeRoom(Task* task) {
        for (const auto& ref : ItemsController::chips()) {
            Chip* chip = ref.get();
            if (!chip || !chip->inField() || chip->item->isSource) continue;
            bool needed = false;
            for (const ItemCount& row : task->itemsCount) needed = needed || row.item == chip->item;
            if (!needed) {
                chip->remove();
                return;
            }
        }
    }
};

}  // namespace tournament_test
