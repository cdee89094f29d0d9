#pragma once
#include <string>
#include <vector>

enum class ABGroupState { Started = 0, Finished = 1 };

// One A/B test, set with the scene: its title is also its stored key and the name of the analytics
// event that reports an assignment.
struct ABGroup {
    std::string title;
    // Started: players are assigned by chance; Finished: everybody gets the first value.
    ABGroupState state = ABGroupState::Started;
    // Assign by chance only while the privacy consent is not yet given.
    bool onlyNewUsers = false;
    std::vector<int> values;
    // The share of each value, as fractions of 1, in the order of values.
    std::vector<float> percents;
};
