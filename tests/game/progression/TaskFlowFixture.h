#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/AttributionSink.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/liveops/EventController.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/AnalyticsController.h"
#include "tests/support/GameFixture.h"

namespace task_flow {

// The task flow on a run of its own: the rooms, tasks and items are content files written by the test,
// loaded by the real controllers; the publisher, attribution and completed-task signals land in one
// log, in the order they were sent.
class TaskFlowFixture : public ::testing::Test {
protected:
    // 10 March 2024, 10:00 local (the zone is UTC); the install was an hour earlier.
    static engine::DateTime installDay() { return engine::DateTime(2024, 3, 10, 10, 0, 0); }

    void TearDown() override { app.reset(); }

    void write(const std::string& rel, const std::string& text) {
        auto p = dir.path() / "Resources" / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Rooms 1..n.
    void writeRooms(int n) {
        for (int i = 1; i <= n; ++i)
            write("Rooms/Room_" + std::to_string(i) + ".json", "{\"id\":" + std::to_string(i) + "}");
    }
    // A story task "<room>_Task_<room>_<n>" of that room; opens and items are JSON lists.
    void writeTask(int room, int n, bool activeStarted, const std::string& opens = "[]",
                   const std::string& items = "[]", const std::string& extra = "") {
        const std::string id = taskId(room, n);
        write("TasksB/" + id + ".json", "{\"id\":\"" + id + "\",\"room\":\"Rooms/Room_" + std::to_string(room) +
                                            "\",\"activeStarted\":" + (activeStarted ? "true" : "false") +
                                            ",\"opensTasks\":" + opens + ",\"itemsCount\":" + items + extra + "}");
    }
    static std::string taskId(int room, int n) {
        return std::to_string(room) + "_Task_" + std::to_string(room) + "_" + std::to_string(n);
    }
    static std::string taskPath(int room, int n) { return "\"TasksB/" + taskId(room, n) + "\""; }
    void writeItem(const std::string& id, int count = 0) {
        write("Items/" + id + ".json",
              "{\"id\":\"" + id + "\",\"type\":\"Coin\",\"level\":1,\"count\":" + std::to_string(count) + "}");
    }
    Item* item(const std::string& id) { return engine::DataAssets::Load<Item>("Items/" + id); }

    // Makes the App on the save of this fixture (kept across calls), brings up the controllers as the
    // main scene does, and runs their first frame.
    void start() {
        app.reset();
        log.clear();
        auto o = testing_support::quietOptions(dir.file("save.db"));
        o.contentDir = dir.path().string();
        app = std::make_unique<engine::App>(o);
        testing_support::giveConsent(*app);
        engine::Clocks::SetZoneOffsetSeconds(0);
        engine::Clocks::SetUtcNow(installDay());
        if (!prefs().HasKey("INSTALL_DATE")) prefs().SetString("INSTALL_DATE", "10-03-2024 09:00:00");
        if (prefsBefore) prefsBefore(prefs());
        prefsBefore = nullptr;
        engine::PublisherSdkStandIn::current().onEvent = [this](const engine::PublisherSdkStandIn::StatEvent& e) {
            log.push_back("sdk " + e.name + (e.value.empty() ? "" : " " + e.value));
        };
        engine::AttributionSinkStandIn::current().onEvent = [this](const std::string& name) {
            log.push_back("af " + name);
        };
        engine::GameObject::Create("AnalyticsController")->AddComponent<AnalyticsController>();
        events = engine::GameObject::Create("EventController")->AddComponent<EventController>();
        rooms = engine::GameObject::Create("RoomController")->AddComponent<RoomController>();
        tasksController = engine::GameObject::Create("TasksController")->AddComponent<TasksController>();
        completed = tasksController->TaskCompleted.Subscribe([this](Task* t) { log.push_back("completed " + t->id); });
        app->runFrames(1);
        log.clear();
    }

    engine::Prefs& prefs() { return app->prefs(); }
    Task* task(int room, int n) { return TasksController::FindDefaultTask(taskId(room, n)); }
    // Moves the clocks to that many days after the install day.
    void day(int k) { engine::Clocks::SetUtcNow(installDay().AddDays(k)); }

    // The analytics events of that name handed over so far (they leave a frame after they were sent).
    std::vector<engine::AnalyticsEvent> analytics(const std::string& name) {
        app->runFrames(1);
        std::vector<engine::AnalyticsEvent> out;
        for (const auto& e : engine::AnalyticsSinkStandIn::current().events)
            if (e.name == name) out.push_back(e);
        return out;
    }
    int sent(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    bool sentWithPrefix(const std::string& prefix) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    // Index of the line in the log, -1 when absent.
    int at(const std::string& line) const {
        auto it = std::find(log.begin(), log.end(), line);
        return it == log.end() ? -1 : static_cast<int>(it - log.begin());
    }

    // A chip of the board holding the item.
    Chip* chip(Item* it, int cover = 0, bool bubble = false, bool inInventory = false) {
        auto* c = engine::GameObject::Create("Chip")->AddComponent<Chip>();
        c->item = it;
        c->id = nextChipId++;
        c->cellId(inInventory ? -1 : c->id);
        c->trash(cover);
        c->isBubble(bubble);
        c->checkmarkIcon = engine::GameObject::Create("Checkmark", c->gameObject());
        c->checkmarkIcon->SetActive(false);
        ItemsController::chips().push_back(c);
        return c;
    }
    int chipsOf(Item* it) {
        int n = 0;
        for (const auto& ref : ItemsController::chips())
            if (ref && ref->item == it) ++n;
        return n;
    }

    testing_support::TempDir dir;
    // Run on the save before the controllers come up, at the next start only.
    std::function<void(engine::Prefs&)> prefsBefore;
    std::unique_ptr<engine::App> app;
    EventController* events = nullptr;
    RoomController* rooms = nullptr;
    TasksController* tasksController = nullptr;
    engine::Subscription completed;
    std::vector<std::string> log;
    int nextChipId = 0;
};

}  // namespace task_flow
