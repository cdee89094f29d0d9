#pragma once
#include <nlohmann/json.hpp>

#include "engine/assets/DataAssetReader.h"
#include "game/progression/Task.h"

class Item;

// One task of the daily chain: a data asset of the folder "DailyTasks". The five of a chain open one
// another; the first reward is the task's reward.
class DailyTask : public Task {
public:
    // Authored for the scripts; the game reads none of them.
    int difficulty = 100;
    int differentItemsCountMin = 1;
    int differentItemsCountMax = 3;
    int allItemsCountMax = 6;
    int difficultyItemsMin = 1;
    int difficultyItemsMax = 50;

    static void fromJson(DailyTask& task, const nlohmann::json& j, engine::DataAssetReader& in);
    void OnEnable();

    Item* reward() const { return rewards.empty() ? nullptr : rewards.front(); }

    // Opens this step of the chain, as a story task opens, with a log line.
    void activate() override;
    // Closes this step: the next one opens, the items leave the board (unless cheat), badges, the epic
    // goal's step and the sound, then analytics. A daily has no follow-up step. A step that is not
    // active is not completed again.
    void complete(bool cheat = false);
};
