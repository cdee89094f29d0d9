#include "engine/text/NaturalSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(NaturalSort, KeyPadsEveryDigitRunToFifty) {
    const std::string z48(48, '0'), z49(49, '0');
    EXPECT_EQ(engine::NaturalSortKey("1_Task_1_11"), z49 + "1_Task_" + z49 + "1_" + z48 + "11");
    EXPECT_EQ(engine::NaturalSortKey("abc"), "abc");
    EXPECT_EQ(engine::NaturalSortKey(""), "");
    const std::string fifty(50, '7'), sixty(60, '9');
    EXPECT_EQ(engine::NaturalSortKey(fifty), fifty);  // long runs stay as they are
    EXPECT_EQ(engine::NaturalSortKey("a" + sixty), "a" + sixty);
}

TEST(NaturalSort, OrdersIdsByTheirNumbers) {
    std::vector<std::string> ids = {"1_Task_1_11", "2_Task_1_1", "1_Task_1_7", "1_Task_10_1",
                                    "1_Task_2_3",  "Coin_10",    "Coin_9",     "Coin_1",
                                    "coin_2",      "10",         "9"};
    std::stable_sort(ids.begin(), ids.end(), engine::NaturalOrder{});
    // Digit runs compare by value wherever they stand, so a lone "9" sorts after the room 2 ids.
    const std::vector<std::string> expected = {"1_Task_1_7", "1_Task_1_11", "1_Task_2_3", "1_Task_10_1",
                                               "2_Task_1_1", "9",           "10",         "Coin_1",
                                               "Coin_9",     "Coin_10",     "coin_2"};
    EXPECT_EQ(ids, expected);
}

TEST(NaturalSort, EqualKeysKeepTheirLoadOrder) {
    // "07" and "7" pad to the same key; a stable sort must leave them as loaded.
    std::vector<std::string> ids = {"x_07", "x_10", "x_7", "x_007"};
    std::stable_sort(ids.begin(), ids.end(), engine::NaturalOrder{});
    EXPECT_EQ(ids, (std::vector<std::string>{"x_07", "x_7", "x_007", "x_10"}));
    EXPECT_FALSE(engine::NaturalLess("x_7", "x_07"));
    EXPECT_FALSE(engine::NaturalLess("x_07", "x_7"));
}

}  // namespace
