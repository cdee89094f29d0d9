#include "game/liveops/BotSchedule.h"

#include <algorithm>
#include <climits>

namespace Tournaments {

int BotSchedule::GetScore(engine::DateTime date) const {
    long long sum = 0;
    for (const BotScore& s : _scores)
        if (s._date <= date.Ticks()) sum += s._score;
    // a stored record may hold anything: the sum stays an int
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace Tournaments
