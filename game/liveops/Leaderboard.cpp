/*
 * Pairs each ranked player with the reward of their place; without a tournament the list is empty,
 * and without a config the lines carry no rewards.
 */
#include "game/liveops/Leaderboard.h"

#include "game/liveops/ActiveTournament.h"
#include "game/liveops/PlayerData.h"
#include "game/liveops/TournamentConfig.h"

namespace Tournaments {

std::vector<Entry> Leaderboard::Entries() const {
    std::vector<Entry> entries;
    if (!_tournament) return entries;
    for (auto& [place, player] : _tournament->Leaderboard())
        entries.emplace_back(place, player, _config ? _config->GetReward(place) : nullptr);
    return entries;
}

}  // namespace Tournaments
