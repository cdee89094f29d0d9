#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/time/DateTime.h"
#include "game/liveops/BotSchedule.h"

namespace Tournaments {

class PlayerData;
class TournamentConfig;

// One tournament: the player's name and points, and every bot with its whole schedule, made when the
// tournament is made. Its ranking at any moment follows from the record and the local clock alone.
class ActiveTournament : public std::enable_shared_from_this<ActiveTournament> {
public:
    using Ranking = std::vector<std::pair<int, std::shared_ptr<PlayerData>>>;

    std::string _id;
    std::int64_t _startDate = 0;  // local ticks: 00:00 of the day it was made
    std::int64_t _endDate = 0;
    std::string _userName;
    int _userScore = 0;
    std::vector<BotSchedule> _bots;

    // Not stored: raised by a rename.
    engine::Event<> UserNameChanged;

    ActiveTournament() = default;
    // A new tournament from today 00:00 with config.BotsCount() bots whose totals stay within maxScore.
    ActiveTournament(const std::string& userName, int maxScore, const TournamentConfig& config);
    ActiveTournament(const ActiveTournament&) = delete;
    ActiveTournament& operator=(const ActiveTournament&) = delete;

    const std::string& Id() const { return _id; }
    const std::string& UserName() const { return _userName; }
    void UserName(const std::string& name);
    int PlayerScore() const { return _userScore; }
    engine::DateTime StartDate() const { return engine::DateTime(_startDate); }
    engine::DateTime EndDate() const { return engine::DateTime(_endDate); }

    // The places at the local time now, from 1: every bot, then the player, best first.
    Ranking Leaderboard();
    // Best first: the higher score, then a bot before the player, then the name that compares greater.
    // > 0 when a ranks above b, 0 when they tie.
    static int Compare(const PlayerData& a, const PlayerData& b);
    // Opens the edit-name popup; a typed name that is not blank becomes the player's.
    void EditPlayerName();

    // The possible report times, one list per day from start's date, each stepping by interval and
    // kept within [start, finish).
    static std::vector<std::vector<engine::DateTime>> GetLogins(engine::DateTime start, engine::DateTime finish,
                                                                double interval);
    // One bot's increments over those times, never more than maxScore in total.
    static std::vector<BotScore> GetScores(int maxScore, const TournamentConfig& config,
                                           const std::vector<std::vector<engine::DateTime>>& potentialLogins);
};

}  // namespace Tournaments
