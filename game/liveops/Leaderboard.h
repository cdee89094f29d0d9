#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Timer.h"
#include "game/offers/OfferItem.h"

namespace Tournaments {

class ActiveTournament;
class PlayerData;
class TournamentConfig;

// One line of a leaderboard: a place, who holds it and what the place pays (none: nothing).
class Entry {
public:
    Entry(int position, std::shared_ptr<PlayerData> player, const std::vector<OfferItem>* rewards)
        : Position(position), Player(std::move(player)), Rewards(rewards) {}

    int Position = 0;
    std::shared_ptr<PlayerData> Player;
    const std::vector<OfferItem>* Rewards = nullptr;
};

// What the leaderboard popup shows: the lines, ranked anew each time they are asked for, and the
// tournament's countdown.
class Leaderboard {
public:
    Leaderboard() = default;
    Leaderboard(std::shared_ptr<ActiveTournament> tournament, const TournamentConfig* config, Timer* timer)
        : _tournament(std::move(tournament)), _config(config), Timer(timer) {}

    std::vector<Entry> Entries() const;
    const TournamentConfig* Config() const { return _config; }

private:
    std::shared_ptr<ActiveTournament> _tournament;
    const TournamentConfig* _config = nullptr;

public:
    engine::Ref<::Timer> Timer;
};

}  // namespace Tournaments
