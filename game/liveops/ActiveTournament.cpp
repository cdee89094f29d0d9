/*
 * Plans a whole tournament when it is made and later only reads the plan. The constructor lays out
 * possible report times per day, then draws for each bot which of them it uses and how many points
 * each adds; the times are shared, the draws are not. Leaderboard() sums each bot's increments up
 * to now, adds the player and sorts, so ranks move with the clock without an update step. A rename
 * goes through UserName() so that listeners hear of it.
 */
#include "game/liveops/ActiveTournament.h"

#include <algorithm>
#include <climits>

#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "game/liveops/EditNamePopup.h"
#include "game/liveops/PlayerData.h"
#include "game/liveops/TournamentConfig.h"
#include "game/ui/Window.h"

namespace Tournaments {

namespace {
// A duration beyond a year is bad content; the schedules would only grow.
constexpr double kMaxDurationSeconds = 366.0 * 86400;

int divide(long long a, long long b) { return b == 0 ? 0 : static_cast<int>(a / b); }

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}
}  // namespace

ActiveTournament::ActiveTournament(const std::string& userName, int maxScore, const TournamentConfig& config) {
    UserName(userName);
    _id = config.Id();
    const engine::DateTime start = engine::Clocks::Now().Date();
    _startDate = start.Ticks();
    // A negative duration becomes 0, so start equals finish, GetLogins gives no days and every bot
    // stays at 0.
    const engine::DateTime finish = start.AddSeconds(std::clamp(config.Duration(), 0.0, kMaxDurationSeconds));
    _endDate = finish.Ticks();
    const auto logins = GetLogins(start, finish, config.UpdateFrequency());
    const std::vector<std::string> names = config.GetBotNames();
    _bots.reserve(names.size());
    for (const std::string& name : names) _bots.emplace_back(name, GetScores(maxScore, config, logins));
}

void ActiveTournament::UserName(const std::string& name) {
    _userName = name;
    UserNameChanged.Invoke();
}

std::vector<std::vector<engine::DateTime>> ActiveTournament::GetLogins(engine::DateTime start, engine::DateTime finish,
                                                                       double interval) {
    std::vector<std::vector<engine::DateTime>> days;
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(interval > 0)) return days;
    for (engine::DateTime day = start.Date(); day < finish; day = day.AddDays(1)) {
        std::vector<engine::DateTime> times;
        const engine::DateTime next = day.AddDays(1);
        // Steps restart at each midnight. With a finish 36 hours after a midnight start and a step
        // of 6 hours, the first day gets 0, 6, 12 and 18 o'clock and the second 0 and 6, as 12 is
        // the finish itself.
        for (engine::DateTime t = day; t < next; t = t.AddSeconds(interval))
            if (start <= t && t < finish) times.push_back(t);
        days.push_back(std::move(times));
    }
    return days;
}

std::vector<BotScore> ActiveTournament::GetScores(int maxScore, const TournamentConfig& config,
                                                  const std::vector<std::vector<engine::DateTime>>& potentialLogins) {
    int remaining = maxScore;
    std::vector<BotScore> increments;
    const std::size_t days = potentialLogins.size();
    std::vector<int> limits;
    limits.reserve(days);
    // All limits are drawn up front because each day's caps depend on the reports still due on
    // later days.
    for (std::size_t i = 0; i < days; ++i) limits.push_back(config.CalculateLoginsPerDay());

    for (std::size_t i = 0; i < days && remaining > 0; ++i) {
        int reports = limits[i];
        const std::vector<engine::DateTime>& times = potentialLogins[i];
        long long later = 0;
        for (std::size_t k = i + 1; k < days; ++k) later += limits[k];
        auto add = [&](engine::DateTime t, int minimum) {
            // The cap is twice the even share of what remains, and at most half of maxScore. With
            // 100 of 100 left, 4 reports due today and 8 later, 200 / 12 gives 16, so the draw
            // runs from minimum to 16. If no report is due at all, divide() returns 0 and the
            // minimum stands.
            const int cap = std::min({maxScore / 2, remaining, divide(remaining * 2LL, reports + later)});
            const int score = minimum < cap ? engine::Random::Range(minimum, cap + 1) : minimum;
            increments.emplace_back(t, score);
            remaining -= score;
            reports -= 1;
        };
        std::size_t first = 0;
        // A bot's first report takes the earliest time on offer and scores at least 1, even on a
        // day whose limit is 0.
        if (increments.empty() && !times.empty()) {
            add(times[0], 1);
            first = 1;
        }
        for (std::size_t k = first; k < times.size(); ++k) {
            if (reports <= 0) break;
            // When as many times are left as reports, each one is taken; before that a coin
            // decides. With 4 times and 2 reports due, two misses in a row force the last two.
            if (static_cast<long long>(times.size() - k) == reports)
                add(times[k], 0);
            else if (engine::Random::Range(0, 2) == 1)
                add(times[k], 0);
        }
    }
    return increments;
}

int ActiveTournament::Compare(const PlayerData& a, const PlayerData& b) {
    if (a.Score != b.Score) return a.Score > b.Score ? 1 : -1;
    if (a.IsMine != b.IsMine) return a.IsMine ? -1 : 1;  // the player below every bot of its score
    const int byName = a.Name().compare(b.Name());
    return byName > 0 ? 1 : byName < 0 ? -1 : 0;
}

ActiveTournament::Ranking ActiveTournament::Leaderboard() {
    const engine::DateTime now = engine::Clocks::Now();
    std::vector<std::shared_ptr<PlayerData>> rows;
    rows.reserve(_bots.size() + 1);
    for (const BotSchedule& bot : _bots)
        rows.push_back(std::make_shared<PlayerData>([name = bot.Name()] { return name; }, bot.GetScore(now), nullptr,
                                                    false));
    if (auto self = weak_from_this().lock())
        rows.push_back(std::make_shared<LocalPlayer>(self));
    else  // a tournament nobody shares cannot be renamed from its row
        rows.push_back(std::make_shared<PlayerData>([name = _userName] { return name; }, _userScore, nullptr, true));
    // Rows that tie keep their schedule order, so repeated calls agree on the places.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return Compare(*a, *b) > 0; });
    Ranking ranking;
    ranking.reserve(rows.size());
    int place = 0;
    for (auto& row : rows) ranking.emplace_back(++place, std::move(row));
    return ranking;
}

void ActiveTournament::EditPlayerName() {
    // The popup may outlive the tournament, so its callback holds a weak pointer and does nothing
    // once the tournament is gone.
    std::weak_ptr<ActiveTournament> self = weak_from_this();
    Window<EditNameParameters, EditNamePopup>::Instance().Show(EditNameParameters([self](const std::string& name) {
        auto tournament = self.lock();
        if (!tournament || blank(name)) return;
        tournament->UserName(name);
    }));
}

}  // namespace Tournaments
