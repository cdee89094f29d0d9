#include <gtest/gtest.h>

#include <utility>

#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

class MergeHintTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        clearBoard();
    }
    static std::pair<int, int> pair() {
        Chip* a = FieldController::hintChip1();
        Chip* b = FieldController::hintChip2();
        return {a ? a->cellId() : -1, b ? b->cellId() : -1};
    }
};

TEST_F(MergeHintTest, ANewChipFindsItsPartnerUnlessThePairLiesBelowItAlready) {
    place("Tool_1", 5);
    place("Flower_1", 6);
    EXPECT_EQ(pair(), std::make_pair(-1, -1));  // nothing to merge
    place("Tool_1", 20);
    EXPECT_EQ(pair(), std::make_pair(20, 5));
    place("Flower_1", 30);  // a partner, but both chips of the pair lie in lower cells
    EXPECT_EQ(pair(), std::make_pair(20, 5));
    place("Wood_1", 1);
    place("Wood_1", 2);  // lower than the pair: it takes over
    EXPECT_EQ(pair(), std::make_pair(2, 1));
    place("Tool_8", 3);
    place("Tool_8", 4);  // the top of its chain merges into nothing
    EXPECT_EQ(pair(), std::make_pair(2, 1));
}

TEST_F(MergeHintTest, AMoveSearchesAgainFromTheLowestCellAndARemovalOnlyWhenItBreaksThePair) {
    place("Flower_1", 30);
    place("Tool_1", 40);
    place("Tool_1", 41);
    place("Flower_1", 50);
    EXPECT_EQ(pair(), std::make_pair(41, 40));
    dragCells(41, 20);  // a move: the lowest chip with a partner pairs with its first partner
    EXPECT_EQ(pair(), std::make_pair(20, 40));

    at(50)->remove();  // not in the pair: no new search
    EXPECT_EQ(pair(), std::make_pair(20, 40));
    place("Flower_1", 51);
    at(40)->remove();  // in the pair: searched again
    EXPECT_EQ(pair(), std::make_pair(30, 51));
}

TEST_F(MergeHintTest, BoxesBubblesAndTwoWebsNeverPairButAWebAndAnOpenChipDo) {
    place("Tool_1", 5, 2);
    place("Tool_1", 6, 2);
    EXPECT_EQ(pair(), std::make_pair(-1, -1));
    place("Flower_1", 10, 1);
    place("Flower_1", 11, 1);
    EXPECT_EQ(pair(), std::make_pair(-1, -1));
    Chip* bubble = place("Wood_1", 20);
    bubble->isBubble(true);
    place("Wood_1", 21);
    EXPECT_EQ(pair(), std::make_pair(-1, -1));
    place("Flower_1", 12);
    EXPECT_EQ(pair(), std::make_pair(12, 10));
}

TEST_F(MergeHintTest, ThePairPulsesEveryFewSecondsAndAReplacedPairStopsPulsing) {
    Chip* a = place("Tool_1", 20);
    Chip* b = place("Tool_1", 21);
    auto peak = [this](Chip* c) {
        float most = 0;
        for (int i = 0; i < 150; ++i) {  // 2.5 s
            app->runFrames(1);
            most = std::max(most, c->transform().localScale.x);
        }
        return most;
    };
    app->advance(1.5);  // the pulse starts once the reset has run
    EXPECT_GT(peak(a), 1.2f);
    EXPECT_GT(peak(b), 1.2f);
    place("Wood_1", 1);
    place("Wood_1", 2);
    app->advance(2.0);
    EXPECT_FLOAT_EQ(peak(a), 1.0f);
    EXPECT_GT(peak(at(1)), 1.2f);
}

}  // namespace
}  // namespace board_test
