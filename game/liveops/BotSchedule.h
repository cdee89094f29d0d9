#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace Tournaments {

// One dated increment of a bot's score.
class BotScore {
public:
    std::int64_t _date = 0;  // local ticks
    int _score = 0;

    BotScore() = default;
    BotScore(engine::DateTime date, int score) : _date(date.Ticks()), _score(score) {}

    engine::DateTime Date() const { return engine::DateTime(_date); }
    int Score() const { return _score; }
};

// A bot of a tournament: its name and every increment it will ever report, in time order.
class BotSchedule {
public:
    std::string _name;
    std::vector<BotScore> _scores;

    BotSchedule() = default;
    BotSchedule(std::string userName, std::vector<BotScore> scores)
        : _name(std::move(userName)), _scores(std::move(scores)) {}

    const std::string& Name() const { return _name; }
    // The sum of the increments dated at or before date.
    int GetScore(engine::DateTime date) const;
};

}  // namespace Tournaments
