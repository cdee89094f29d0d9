#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/liveops/ActiveTournament.h"

namespace Tournaments {

// The result of an ended tournament, kept until the player has taken it.
class RewardData {
public:
    std::string _id;
    int _place = 0;     // from 1
    int _maxPlace = 0;  // bots + 1

    RewardData() = default;
    RewardData(std::string id, int place, int maxPlace) : _id(std::move(id)), _place(place), _maxPlace(maxPlace) {}

    const std::string& TournametId() const { return _id; }
    int Place() const { return _place; }
    int MaxPlace() const { return _maxPlace; }
    bool operator==(const RewardData&) const = default;
};

// The whole stored tournament state ("TOURNAMENT"): the name and bot strength carried into the next
// tournament, the current one, and the results not yet shown.
class TournamentData {
public:
    std::string userName;
    int maxScore = 35;
    std::shared_ptr<ActiveTournament> tournament;
    std::vector<RewardData> rewards;

    // Appends the player's place in the ranking at now (0 without a row of the player's) of the players.
    void AddReward(ActiveTournament& ended);

    // One JSON object, fields in the order above, no white space.
    std::string ToJson() const;
    // The record a stored text holds; none when it is not such a record in every part.
    static std::optional<TournamentData> FromJson(const std::string& text);
};

}  // namespace Tournaments
