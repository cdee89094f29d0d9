/*
 * Checks which indices a RewardRange contains and what its JSON reader leaves in place when a
 * field is absent or has the wrong type. Ranges are filled by hand in the first test and from
 * parsed JSON in the second.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/DataAssetReader.h"
#include "engine/core/App.h"
#include "game/ui/RewardRange.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(RewardRangeTest, BothEndsAreIncluded) {
    struct Case {
        int minIndex, maxIndex, index;
        bool in;
    };
    // Covers one step outside and inside each end of 3..5. A range with equal ends holds that
    // single index, and the reversed 5..3 holds nothing, not even 4, since 4 is below its minimum.
    const Case cases[] = {
        {0, kMax, 0, true},     {0, kMax, 1, true}, {0, kMax, kMax, true}, {0, kMax, -1, false},
        {0, kMax, kMin, false}, {3, 5, 2, false},   {3, 5, 3, true},       {3, 5, 4, true},
        {3, 5, 5, true},        {3, 5, 6, false},   {4, 4, 4, true},       {5, 3, 4, false},
    };
    for (const Case& c : cases) {
        RewardRange r;
        r._minIndex = c.minIndex;
        r._maxIndex = c.maxIndex;
        EXPECT_EQ(r.Contains(c.index), c.in) << c.minIndex << ".." << c.maxIndex << " at " << c.index;
    }
}

TEST(RewardRangeTest, DataKeepsTheDefaultsOfWhatIsMissingOrMalformed) {
    engine::App app(testing_support::quietOptions());
    engine::DataAssetReader in("Tournaments/Test");
    RewardRange r;
    RewardRange::fromJson(r, nlohmann::json::parse(R"({"_minIndex": 3, "_maxIndex": 5})"), in);
    EXPECT_EQ(r._minIndex, 3);
    EXPECT_EQ(r._maxIndex, 5);

    RewardRange d;
    // One field has the wrong type and the other is missing. Each falls back on its own, to 0 and
    // to the largest int, so the range accepts any index from 0 up.
    RewardRange::fromJson(d, nlohmann::json::parse(R"({"_minIndex": "three"})"), in);
    EXPECT_EQ(d._minIndex, 0);
    EXPECT_EQ(d._maxIndex, kMax);
    EXPECT_TRUE(d.Contains(0));
    EXPECT_TRUE(d.Contains(kMax));
}

}  // namespace
