/*
 * Turns the tournament record into JSON text and back, and appends the result of an ended
 * tournament to its rewards. ToJson and FromJson must agree on every key, because reading requires
 * each one to be present. Reading is all or nothing: the first bad part throws, and the one
 * handler in FromJson logs it and returns no record.
 */
#include "game/liveops/TournamentData.h"

#include <exception>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/liveops/PlayerData.h"

namespace Tournaments {

namespace {
// A missing key throws in at(), and a value of another kind throws here. Without the second check
// a loop over null would run zero times and one over a plain number once, hiding the damage. The
// result refers into j, which must outlive it.
const nlohmann::json& list(const nlohmann::json& j, const char* key) {
    const nlohmann::json& v = j.at(key);
    if (!v.is_array()) throw std::invalid_argument(std::string(key) + " is not a list");
    return v;
}
}  // namespace

void TournamentData::AddReward(ActiveTournament& ended) {
    // One ranking supplies both the place and the number of players, so the two agree: third among
    // 49 bots and the player is stored as place 3 of 50.
    const ActiveTournament::Ranking ranking = ended.Leaderboard();
    int place = 0;
    for (const auto& [position, player] : ranking)
        if (player && player->IsMine) {
            place = position;
            break;
        }
    rewards.emplace_back(ended._id, place, static_cast<int>(ranking.size()));
}

// The ordered variant keeps keys in the order they are inserted; the default json type would sort
// them by name.
std::string TournamentData::ToJson() const {
    using json = nlohmann::ordered_json;
    json j;
    j["userName"] = userName;
    j["maxScore"] = maxScore;
    if (tournament) {
        const ActiveTournament& t = *tournament;
        json bots = json::array();
        for (const BotSchedule& bot : t._bots) {
            json scores = json::array();
            // A braced list of pairs that each start with a string becomes a JSON object here, not
            // an array.
            for (const BotScore& s : bot._scores) scores.push_back(json{{"_date", s._date}, {"_score", s._score}});
            bots.push_back(json{{"_name", bot._name}, {"_scores", std::move(scores)}});
        }
        j["tournament"] = json{{"_id", t._id},           {"_startDate", t._startDate}, {"_endDate", t._endDate},
                               {"_userName", t._userName}, {"_userScore", t._userScore}, {"_bots", std::move(bots)}};
    } else {
        // The null has to be written out, since FromJson looks the key up with at() and would
        // reject a record without it.
        j["tournament"] = nullptr;
    }
    json results = json::array();
    for (const RewardData& r : rewards)
        results.push_back(json{{"_id", r._id}, {"_place", r._place}, {"_maxPlace", r._maxPlace}});
    j["rewards"] = std::move(results);
    // a name typed with broken UTF-8 is stored with replacement characters, never lost whole
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A syntax error, an absent field and a wrong type all end in the handler below, so the caller
// gets either a complete record or nullopt, never a half-filled one.
std::optional<TournamentData> TournamentData::FromJson(const std::string& text) {
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        TournamentData data;
        data.userName = j.at("userName").get<std::string>();
        data.maxScore = j.at("maxScore").get<int>();
        const nlohmann::json& t = j.at("tournament");
        // Null means that no tournament is stored; data.tournament then stays empty and the rest
        // is still read.
        if (!t.is_null()) {
            auto tournament = std::make_shared<ActiveTournament>();
            tournament->_id = t.at("_id").get<std::string>();
            tournament->_startDate = t.at("_startDate").get<std::int64_t>();
            tournament->_endDate = t.at("_endDate").get<std::int64_t>();
            tournament->_userName = t.at("_userName").get<std::string>();
            tournament->_userScore = t.at("_userScore").get<int>();
            for (const auto& bot : list(t, "_bots")) {
                BotSchedule schedule;
                schedule._name = bot.at("_name").get<std::string>();
                for (const auto& s : list(bot, "_scores")) {
                    BotScore score;
                    score._date = s.at("_date").get<std::int64_t>();
                    score._score = s.at("_score").get<int>();
                    schedule._scores.push_back(score);
                }
                tournament->_bots.push_back(std::move(schedule));
            }
            // Any 64-bit number parses as a date, but DateTime covers only MinTicks to MaxTicks,
            // both ends included. A start or end beyond them rejects the whole record.
            const auto ticksOk = [](std::int64_t v) { return v >= engine::DateTime::MinTicks && v <= engine::DateTime::MaxTicks; };
            if (!ticksOk(tournament->_startDate) || !ticksOk(tournament->_endDate))
                throw std::out_of_range("a date outside the calendar");
            data.tournament = std::move(tournament);
        }
        for (const auto& r : list(j, "rewards"))
            data.rewards.emplace_back(r.at("_id").get<std::string>(), r.at("_place").get<int>(),
                                      r.at("_maxPlace").get<int>());
        return data;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("the stored tournament record does not read (") + e.what() +
                             "); a fresh one is used");
        return std::nullopt;
    }
}

}  // namespace Tournaments
