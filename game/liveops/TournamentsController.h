#pragma once
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/time/DateTime.h"
#include "game/core/Timer.h"
#include "game/liveops/IRewardModel.h"
#include "game/liveops/Leaderboard.h"
#include "game/liveops/TournamentConfig.h"
#include "game/liveops/TournamentData.h"

class Item;
class Task;
class TasksController;

namespace Tournaments {

// The player's tournaments: the stored record, a new tournament when the old one has ended or was
// never joined, a point for each completed story task, the countdown, the player's place when a
// joined tournament ends, and the results shown one by one with their rewards. Made on first use and
// kept for the run.
class TournamentsController {
public:
    static constexpr const char* SavePath = "TOURNAMENT";
    static constexpr const char* TimerTitle = "TournamentTimer";
    // The player's name until another is remembered; a text of the game's, translated where shown.
    static constexpr const char* DefaultUserName = "木舟";
    static constexpr const char* ConfigPath = "Tournaments/Tournament";
    // The source tag of the currencies a place pays.
    static constexpr const char* RewardSource = "TournamentReward";

    static TournamentsController* Instance();

    // True when the player scores a tournament's first point; false when a new tournament was made.
    engine::Event<bool> JoinedTournament;
    // The new score, on every change.
    engine::Event<int> PlayerScoreChanged;

    int PlayerScore() const;
    void PlayerScore(int value);
    // The player has points in the running tournament and is not inside the event room.
    bool IsTakingPart() const;
    // 00:00 of the day after the tournament's start.
    engine::DateTime RebootDate() const;
    Tournaments::Leaderboard Leaderboard() const;
    Item* CupItem() const { return Config().CupItem(); }
    const std::string& TaskToUnlockId() const { return Config().TaskToUnlockId(); }
    bool HasUnlocked() const { return true; }
    ::Timer* Timer() const { return timer_.get(); }
    const TournamentConfig& Config() const;
    const TournamentData& Data() const { return _data; }

    // One point and a save: a story task completed again in a replay round.
    void AddPlayerScore();
    // A completed task's one point, once per task id and never for the unlock task or in the event room.
    void OnTaskCompleted(Task* task);
    // Some threshold t of the config has t < previousPosition and t >= currentPosition.
    bool HasPassedThreshold(int previousPosition, int currentPosition) const;
    // The next bots' total from the ended ranking: 90 % of the top score below the top ten, the top
    // score give or take one from 4th to 10th, 110 % in the top three.
    static int GetMaxScore(ActiveTournament& tournament);

    // True when a new tournament was made; a joined tournament that has ended leaves its result first.
    bool RefreshTournaments();
    // The countdown's end.
    void OnTimerElapsed();
    void Save();

private:
    class RewardModel;

    TournamentsController() = default;
    void create();
    void subscribeTasks();
    void newTournament();
    void startTimer(engine::DateTime end);
    void ResetTimer();
    void watchName();
    void startResults();
    engine::Routine ShowRewardsCoroutine();
    // The result claimed: it leaves the record, and the record is saved, in the same frame as its pay.
    void takeResult(const RewardData& result);
    bool joined() const { return PlayerScore() > 0; }

    TournamentData _data;
    engine::Ref<::Timer> timer_;
    engine::Subscription timerEnd_, renamed_, taskCompleted_;
    engine::Ref<TasksController> tasksOwner_;
    engine::RoutineHandle results_;

    struct State {
        std::unique_ptr<TournamentsController> instance;
        const TournamentConfig* config = nullptr;
        std::unique_ptr<TournamentConfig> fallback;  // when the asset does not load
    };
    static State& s() { return engine::App::statics<State>(); }
};

}  // namespace Tournaments
