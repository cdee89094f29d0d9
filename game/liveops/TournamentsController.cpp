/*
 * Keeps one tournament record going: it loads the record from the preferences, replaces a
 * tournament that has ended or was not joined by midnight, and queues the result of a joined one.
 * Points from completed tasks and from AddPlayerScore go through the PlayerScore setter, which
 * restarts the countdown for the tournament's end on the first point. When the countdown ends,
 * OnTimerElapsed refreshes the record and starts the routine that shows waiting results one at a
 * time. A result stays in the saved record until its RewardModel is claimed, so an unpaid one is
 * still there after a restart.
 */
#include "game/liveops/TournamentsController.h"

#include <algorithm>
#include <climits>

#include "engine/assets/DataAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "game/core/CoroutineManager.h"
#include "game/core/SaveController.h"
#include "game/core/TimerController.h"
#include "game/liveops/EventController.h"
#include "game/liveops/PlayerData.h"
#include "game/liveops/TournamentFinishedPopup.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/RewardExtensions.h"
#include "game/ui/UIController.h"
#include "game/ui/Window.h"

namespace Tournaments {

namespace {
engine::Prefs& prefs() { return engine::App::current().prefs(); }

// Scores are worked out in 64 bits and brought back into 0 to INT_MAX, so a point added to INT_MAX
// leaves it there instead of overflowing.
int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, INT_MAX)); }
}  // namespace

// The result the finished popup shows. It pays once: a second claim, or one after the result has left
// the record, pays nothing.
class TournamentsController::RewardModel : public IRewardModel {
public:
    // data_ is declared before rewards_, so the place read here is already set. The reward list is
    // borrowed from the config, not copied.
    RewardModel(TournamentsController& owner, RewardData data)
        : owner_(owner), data_(std::move(data)), rewards_(owner.Config().GetReward(data_.Place())) {}

    const RewardData& Data() const override { return data_; }
    const std::vector<OfferItem>* Rewards() const override { return rewards_; }

    // The flag is set before anything is paid, so a call made from within the payment returns at
    // once. The result leaves the record only after RewardExtensions has handled its lines.
    bool Claim(engine::Transform* rewardsSpawn) override {
        if (claimed_) return false;
        claimed_ = true;
        auto& waiting = owner_._data.rewards;
        if (std::find(waiting.begin(), waiting.end(), data_) == waiting.end()) {
            engine::Log::Warning("tournament " + data_.TournametId() + ": its result was taken already");
            return false;
        }
        // every line with its count and its currency; pieces on their way are kept by the board's
        // journal, so a closed game pays them at its next start
        const bool flown = RewardExtensions::Claim(rewards_, rewardsSpawn, RewardSource, false);
        owner_.takeResult(data_);
        return flown;
    }

private:
    TournamentsController& owner_;
    RewardData data_;
    const std::vector<OfferItem>* rewards_;
    bool claimed_ = false;
};

// The task subscription is looked at on each call, not just at creation, because the task
// controller may appear later than this object or be replaced.
TournamentsController* TournamentsController::Instance() {
    auto& st = s();
    if (!st.instance) {
        st.instance.reset(new TournamentsController());
        st.instance->create();  // after the pointer is set: what creation raises may read it
    }
    st.instance->subscribeTasks();
    return st.instance.get();
}

// A failed load puts the fallback into the same pointer, so the error is logged once and the load
// is not tried again.
const TournamentConfig& TournamentsController::Config() const {
    auto& st = s();
    if (!st.config) {
        st.config = engine::DataAssets::Load<TournamentConfig>(ConfigPath);
        if (!st.config) {
            engine::Log::Error(std::string("the tournament settings ") + ConfigPath +
                               " do not load; tournaments run on their defaults and pay nothing");
            st.fallback = std::make_unique<TournamentConfig>();
            st.config = st.fallback.get();
        }
    }
    return *st.config;
}

// A stored text that does not parse is ignored and _data keeps its defaults; if it then holds no
// tournament, RefreshTournaments makes one.
void TournamentsController::create() {
    const std::string stored = prefs().GetString(SavePath, "");
    if (!stored.empty()) {
        if (auto data = TournamentData::FromJson(stored)) _data = std::move(*data);
    }
    if (RefreshTournaments()) {
        startTimer(RebootDate());
        // Raised after the new countdown exists, so a listener that asks for Timer() gets the
        // current one.
        JoinedTournament.Invoke(false);
    } else {
        startTimer(_data.tournament->EndDate());
    }
    watchName();
    startResults();
}

void TournamentsController::subscribeTasks() {
    // The task controller is the main scene's: a new one (the scene loaded again) is followed instead.
    TasksController* tasks = TasksController::instance();
    // Without the comparison each Instance call would subscribe afresh.
    if (!tasks || tasks == tasksOwner_.get()) return;
    tasksOwner_ = tasks;
    taskCompleted_ = tasks->TaskCompleted.Subscribe([this](Task* task) { OnTaskCompleted(task); });
}

// A tournament not joined is replaced from the midnight after its start; a joined one stays while
// it runs, and once ended leaves its result, the player's name and the next maxScore before it is
// replaced. With no tournament on record one is made at once.
bool TournamentsController::RefreshTournaments() {
    if (ActiveTournament* t = _data.tournament.get()) {
        const engine::DateTime now = engine::Clocks::Now();
        // Joined means points scored, also while the player is inside the event room: a tournament
        // joined before going in is neither replaced under the player nor ended without its result.
        if (!joined() && RebootDate() <= now) {
            newTournament();
            return true;
        }
        if (!joined()) return false;
        if (t->EndDate() > now) return false;
        // These three read the old tournament, so they must come before newTournament, which lets
        // go of it.
        _data.AddReward(*t);
        _data.userName = t->_userName;
        _data.maxScore = GetMaxScore(*t);
    }
    newTournament();
    return true;
}

// The old tournament's name subscription is dropped here; create and OnTimerElapsed call watchName
// afterwards to follow the new one.
void TournamentsController::newTournament() {
    renamed_.reset();
    const std::string name = _data.userName.empty() ? std::string(DefaultUserName) : _data.userName;
    _data.tournament = std::make_shared<ActiveTournament>(name, _data.maxScore, Config());
    Save();
}

void TournamentsController::watchName() {
    if (!_data.tournament) return;
    renamed_ = _data.tournament->UserNameChanged.Subscribe([this] { Save(); });
}

void TournamentsController::startTimer(engine::DateTime end) {
    ::Timer* timer = TimerController::Create(TimerTitle, end);
    timer_ = timer;
    // Subscribed before init, so an end raised during init is not missed.
    timerEnd_ = timer->actionEnd.Subscribe([this] { OnTimerElapsed(); });
    timer->init(true);
}

void TournamentsController::ResetTimer() {
    if (!timer_) return;
    // The subscription goes before the timer is removed, so the removal cannot set off
    // OnTimerElapsed.
    timerEnd_.reset();
    TimerController::Remove(timer_.get());
    timer_ = nullptr;
}

void TournamentsController::OnTimerElapsed() {
    if (!RefreshTournaments()) return;
    ResetTimer();
    startTimer(RebootDate());
    JoinedTournament.Invoke(false);
    startResults();
    watchName();
}

// A tournament started on the 5th at 18:30 gives the 6th at 00:00; with none on record, the next
// midnight from now is used.
engine::DateTime TournamentsController::RebootDate() const {
    if (!_data.tournament) return engine::Clocks::Now().Date().AddDays(1);
    return _data.tournament->StartDate().Date().AddDays(1);
}

int TournamentsController::PlayerScore() const { return _data.tournament ? _data.tournament->_userScore : 0; }

// The score is written before any event goes out, so listeners read the new value. Leaving 0 is
// what joins the tournament, and JoinedTournament then comes before PlayerScoreChanged. The setter
// does not save; AddPlayerScore and OnTaskCompleted do so after it.
void TournamentsController::PlayerScore(int value) {
    ActiveTournament* t = _data.tournament.get();
    if (!t || value == t->_userScore) return;
    const int old = t->_userScore;
    t->_userScore = value;
    if (old == 0) {
        ResetTimer();
        startTimer(t->EndDate());
        JoinedTournament.Invoke(true);
        AnalyticsController::sendEvent("TournamentStarted");
    }
    PlayerScoreChanged.Invoke(value);
}

bool TournamentsController::IsTakingPart() const { return PlayerScore() > 0 && !EventController::isEvent(); }

Tournaments::Leaderboard TournamentsController::Leaderboard() const {
    return Tournaments::Leaderboard(_data.tournament, &Config(), timer_.get());
}

void TournamentsController::AddPlayerScore() {
    PlayerScore(clampToInt(static_cast<long long>(PlayerScore()) + 1));
    Save();
}

// The mark that makes a task count once is stored under the task's own id. A task finished in the
// event room returns before the mark is written, so its id stays unused.
void TournamentsController::OnTaskCompleted(Task* task) {
    if (!task || EventController::isEvent()) return;
    if (task->id == TaskToUnlockId()) return;
    if (prefs().GetInt(task->id, 0) == 1) return;
    prefs().SetInt(task->id, 1);
    PlayerScore(clampToInt(static_cast<long long>(PlayerScore()) + 1));
    Save();
}

// Only a climb passes: with a single threshold of 10, going from 12 to 10 counts, while going from
// 10 to 9 or falling from 5 to 12 does not.
bool TournamentsController::HasPassedThreshold(int previousPosition, int currentPosition) const {
    for (int t : Config().Thresholds())
        if (t < previousPosition && t >= currentPosition) return true;
    return false;
}

// The first ranking entry gives the top score, or 35 stands in when there is none. With a top
// score of 50, 12th place gives 45, 5th gives 49 to 51 and 1st gives 55.
int TournamentsController::GetMaxScore(ActiveTournament& tournament) {
    const ActiveTournament::Ranking ranking = tournament.Leaderboard();
    const long long top = !ranking.empty() && ranking.front().second ? ranking.front().second->Score : 35;
    int place = 0;
    for (const auto& [position, player] : ranking)
        if (player && player->IsMine) {
            place = position;
            break;
        }
    // in 64 bits and kept in range: long runs of good places only ever raise it
    if (place >= 11) return clampToInt(top * 90 / 100);
    if (place >= 4) return clampToInt(top + engine::Random::Range(-1, 2));
    return clampToInt(top * 110 / 100);
}

void TournamentsController::Save() { SaveController::save(SavePath, _data.ToJson()); }

// Erases one equal entry, and saves even when none is found.
void TournamentsController::takeResult(const RewardData& result) {
    auto& waiting = _data.rewards;
    if (auto it = std::find(waiting.begin(), waiting.end(), result); it != waiting.end()) waiting.erase(it);
    Save();
}

void TournamentsController::startResults() {
    // one routine shows them all; a second would show the same result twice
    if (results_.running()) return;
    results_ = CoroutineManager::Instance()->StartCoroutine(ShowRewardsCoroutine());
}

engine::Routine TournamentsController::ShowRewardsCoroutine() {
    co_await engine::WaitUntil([] { return UIController::popups().size() > 0; });
    auto calm = [] {
        // results wait until the player is back from the event room and nothing else is open
        if (EventController::isEvent()) return false;
        UIController* ui = UIController::instance();
        return ui && !ui->isActivePopup();
    };
    co_await engine::WaitUntil(calm);
    auto& window = Window<std::shared_ptr<IRewardModel>, TournamentFinishedPopup>::Instance();
    while (!_data.rewards.empty()) {
        // Checked again for each result, since something else may have opened while the last one
        // was on screen; after the wait the list is read anew.
        if (!calm()) {
            co_await engine::WaitUntil(calm);
            continue;
        }
        // Copied, because the claim erases the entry from the record and the id and place are
        // still needed after the window closes.
        const RewardData result = _data.rewards.front();
        window.Show(std::make_shared<RewardModel>(*this, result));
        if (!window.IsVisible()) {
            // refused (a tutorial step): try again later rather than at once
            co_await engine::WaitForSecondsRealtime(1.0f);
            continue;
        }
        // The list decides what comes next: a claimed result has left it, and one still at its
        // front is shown again on the next round.
        co_await engine::WaitWhile([&window] { return window.IsVisible(); });
        Save();
        AnalyticsController::sendEvent("TournamentFinished", {{"Id", result.TournametId()}, {"Place", result.Place()}});
    }
}

}  // namespace Tournaments
