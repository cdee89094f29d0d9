#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/DataAssetReader.h"
#include "engine/core/App.h"
#include "game/progression/EpicTaskType.h"

class Item;

// A long goal beside the story: a counter of one kind of action that pays one reward when full. A data
// asset of the folder "EpicTasks"; ids run 1 to N in the order they load.
class EpicTask {
public:
    int id = 0;
    std::string title;
    std::string desc;  // "XX" in the text stands for maxValue
    EpicTaskType type = EpicTaskType::Merge;
    int maxValue = 0;
    Item* reward = nullptr;

    static void fromJson(EpicTask& task, const nlohmann::json& j, engine::DataAssetReader& in);
    void OnEnable() { value_ = -1; }

    // The id of the active goal, stored as "EPIC_TASK_ACTIVE"; 0 for none.
    static int activeEpic();
    static void activeEpic(int id);
    // The active goal, none while there is none.
    static EpicTask* instance();
    static void instance(EpicTask* task);

    // The goal's progress, stored as "EPIC_TASK_" + id + "_VALUE".
    int value();
    void value(int v);
    bool filled() { return value() >= maxValue; }

    // Advances the active goal when it is of that type and not full yet; a step may carry it past its
    // maximum. Reaching the maximum refreshes the badges.
    static void setStep(EpicTaskType type, int step = 1);

    // The claim of the active goal: no goal is active afterwards, and analytics hear of it. The task list
    // pays the reward. A goal that is not the active one changes nothing.
    void complete();

private:
    int value_ = -1;  // -1: not read yet

    struct State {
        int activeEpic = -1;  // -1: not read yet
        EpicTask* instance = nullptr;
    };
    static State& s() { return engine::App::statics<State>(); }
};
