/*
 * Drives a piece's flight to a counter frame by frame and checks its scale, its position and the
 * moment its reward is granted. The tests build targets through counter(), start a flight with
 * Receive or the static FlyTo, and move time on with seconds(), so the tweens advance in the
 * frames run there. Callbacks write into calls or bump a local count, which shows both the order
 * and the number of grants. The later tests turn to the table of targets kept per ItemType: who
 * holds a kind, and what disabling, destroying and copying do to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/ui/TargetForFly.h"
#include "tests/support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A small canvas of our own: a coin counter at the top right and a piece won near the bottom left.
class TargetForFlyTest : public ::testing::Test {
protected:
    // Declaration order matters: the App is built before any object is created, and canvas before
    // piece, which takes it as its parent.
    engine::App app{testing_support::quietOptions()};
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* piece = GameObject::Create("Piece", canvas);
    std::vector<std::string> calls;

    void SetUp() override { piece->transform().setPosition({100, 200, 0}); }

    // Returns a target that is already registered: the BuildScope ends with this function, so by
    // the time the caller has the pointer, target(type) gives it back.
    TargetForFly* counter(ItemType type, Vector3 at, const std::string& name = "Counter") {
        engine::App::BuildScope building;  // the kind is set before the target first enables
        auto* go = GameObject::Create(name, canvas);
        go->transform().setPosition(at);
        auto* t = go->AddComponent<TargetForFly>();
        t->type = type;
        return t;
    }
    // Makes a callback that appends the text and the frame it ran in, such as "received@75". The
    // text is captured by value because the callback outlives this call; the fixture is captured
    // by pointer and has to outlive the callback.
    auto note(const std::string& what) {
        return [this, what] { calls.push_back(what + "@" + std::to_string(engine::Time::frameCount())); };
    }
    float scale() const { return piece->transform().localScale.x; }
    Vector3 where() const { return piece->transform().position(); }
    // Turns seconds into whole frames at 60 a second, so 0.15 s is 9 frames. Rounding comes before
    // the cast because a product a hair below a whole number would otherwise lose a frame.
    void seconds(double s) { app.runFrames(static_cast<int>(std::lround(s * 60))); }
};

// The steps add up from the call to Receive: 1.5 at 0.3 s, 1.1 at 0.55 s, then the move, and
// landing at 1.25 s with scale 0.5.
TEST_F(TargetForFlyTest, AFlightSwellsSettlesThenMovesAndShrinksAndGrantsOnlyOnArrival) {
    TargetForFly* coins = counter(ItemType::Coin, {900, 1800, 0});
    engine::Subscription received = coins->Received.Subscribe(note("received"));
    int granted = 0;
    coins->Receive(&piece->transform(), [&] {
        ++granted;
        calls.push_back("granted@" + std::to_string(engine::Time::frameCount()));
    });
    // No frame has run since Receive, so this is the frame the flight is counted from.
    const int start = engine::Time::frameCount();

    seconds(0.3);
    EXPECT_NEAR(scale(), 1.5f, 1e-3);
    EXPECT_EQ(where(), Vector3(100, 200, 0));
    seconds(0.1);  // 0.4 s: the ease to 1.1 has begun, slowly (in-cubic)
    // If the ease fills the time from 0.3 s to 0.55 s, 0.1 s is 0.4 of it, and 0.4 cubed is 0.064:
    // the scale is 1.5 - 0.064 * 0.4, about 1.474. A linear ease would already be at 1.34 and fail
    // the lower bound.
    EXPECT_LT(scale(), 1.5f);
    EXPECT_GT(scale(), 1.45f);
    seconds(0.15);  // 0.55 s
    EXPECT_NEAR(scale(), 1.1f, 1e-3);
    EXPECT_NEAR(where().x, 100, 1e-3) << "the move waits for its delay";
    seconds(0.35);  // 0.9 s: on the way, shrinking
    EXPECT_GT(where().x, 100);
    EXPECT_LT(where().x, 900);
    EXPECT_LT(scale(), 1.1f);
    EXPECT_GT(scale(), 0.5f);
    seconds(0.3);  // 1.2 s
    EXPECT_EQ(granted, 0) << "nothing is granted before the piece lands";
    // These are the last 3 frames of 75; the check above stood at frame 72.
    seconds(0.05);  // 1.25 s
    ASSERT_EQ(granted, 1);
    EXPECT_NEAR(where().x, 900, 1e-3);
    EXPECT_NEAR(where().y, 1800, 1e-3);
    EXPECT_NEAR(scale(), 0.5f, 1e-3);
    const int landed = start + 75;  // 1.25 s at 60 frames a second
    ASSERT_EQ(calls.size(), 2u);
    // Reads the number behind the '@', so "granted@75" gives 75. One frame of slack is allowed
    // either way.
    EXPECT_NEAR(std::stoi(calls[0].substr(calls[0].find('@') + 1)), landed, 1);
    EXPECT_EQ(calls[0].substr(0, calls[0].find('@')), "granted");
    EXPECT_EQ(calls[1].substr(0, calls[1].find('@')), "received") << "Received follows the action";

    // Running on well past the landing shows that neither callback fires a second time.
    seconds(2);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TargetForFlyTest, ARunningTweenOfThePieceIsCompletedFirstThenTheWholeFlightRuns) {
    TargetForFly* coins = counter(ItemType::Coin, {900, 1800, 0});
    engine::Tween::Scale(piece, 3.0f, 2.0f).OnComplete(note("earlier"));
    seconds(0.5);
    // The earlier tween takes 2 s and must still be under way here, or completing it would prove
    // nothing.
    ASSERT_LT(scale(), 3.0f);

    int granted = 0;
    coins->Receive(&piece->transform(), [&] { ++granted; });
    ASSERT_EQ(calls.size(), 1u) << "the earlier tween completed at once";
    // Completing puts the scale at the tween's end value, so the swell starts from 3.0 and still
    // has to be at 1.5 after 0.3 s.
    EXPECT_FLOAT_EQ(scale(), 3.0f);
    seconds(0.3);
    EXPECT_NEAR(scale(), 1.5f, 1e-3) << "and no longer pulls against the swell";
    // This makes 1.2 s since Receive, 3 frames short of the usual 1.25 s.
    seconds(0.9);
    EXPECT_EQ(granted, 0) << "the flight is not shortened";
    seconds(0.05);
    EXPECT_EQ(granted, 1);
}

TEST_F(TargetForFlyTest, ASecondFlightOfTheSamePieceLandsTheFirstAtOnceAndNoStepOfItLingers) {
    TargetForFly* coins = counter(ItemType::Coin, {900, 1800, 0});
    TargetForFly* gems = counter(ItemType::Gem, {500, 1800, 0}, "Gems");
    int first = 0, second = 0;
    coins->Receive(&piece->transform(), [&] { ++first; });
    seconds(0.7);  // moving and shrinking
    // No frame runs between this call and the next check, so the first grant has to come from
    // inside Receive.
    gems->Receive(&piece->transform(), [&] { ++second; });
    EXPECT_EQ(first, 1) << "completing the earlier move lands it";
    seconds(1.3);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
    // A step left over from the first flight would pull x towards 900 or disturb the final scale.
    EXPECT_NEAR(where().x, 500, 1e-3);
    EXPECT_NEAR(scale(), 0.5f, 1e-3);
}

// The grant belongs to the flight and not to the piece: with the piece gone at 0.8 s, it still
// waits for 1.25 s. The checks stand at 1.2 s and 1.3 s.
TEST_F(TargetForFlyTest, APieceDestroyedOnItsWayStillGrantsWhenTheFlightEnds) {
    TargetForFly* coins = counter(ItemType::Coin, {900, 1800, 0});
    int granted = 0;
    coins->Receive(&piece->transform(), [&] { ++granted; });
    seconds(0.8);
    engine::Destroy(piece);
    seconds(0.4);
    EXPECT_EQ(granted, 0);
    seconds(0.1);
    EXPECT_EQ(granted, 1);
    seconds(1);
    EXPECT_EQ(granted, 1);
}

// Without a piece there is nothing to wait for, so the action and Received both run inside the
// call; no frame is run here.
TEST_F(TargetForFlyTest, NoPieceLandsAtOnce) {
    TargetForFly* coins = counter(ItemType::Coin, {900, 1800, 0});
    engine::Subscription received = coins->Received.Subscribe(note("received"));
    int granted = 0;
    coins->Receive(nullptr, [&] { ++granted; });
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TargetForFlyTest, TheTargetEnabledLastWinsADisabledOneStaysAndADestroyedOneLeaves) {
    TargetForFly* header = counter(ItemType::Coin, {900, 1800, 0}, "Header");
    EXPECT_EQ(TargetForFly::target(ItemType::Coin), header);
    TargetForFly* shop = counter(ItemType::Coin, {540, 1500, 0}, "Shop");
    EXPECT_EQ(TargetForFly::target(ItemType::Coin), shop) << "a second target replaces the first";
    EXPECT_EQ(TargetForFly::target(ItemType::Gem), nullptr);

    shop->gameObject()->SetActive(false);
    EXPECT_EQ(TargetForFly::target(ItemType::Coin), shop) << "a hidden counter still takes pieces";
    // Switching the header off and on enables it again, which makes it the latest and takes the
    // kind back from the shop.
    header->gameObject()->SetActive(false);
    header->gameObject()->SetActive(true);
    EXPECT_EQ(TargetForFly::target(ItemType::Coin), header) << "enabled again, it is the last one";

    engine::DestroyImmediate(header->gameObject());
    // The shop counter is still alive, yet it does not move up: the table holds one target per
    // kind, and a replaced one returns when it is next enabled.
    EXPECT_EQ(TargetForFly::target(ItemType::Coin), nullptr);
    EXPECT_EQ(TargetForFly::targets().count(ItemType::Coin), 0u);

    // Gone at the end of the frame, as the scene does it.
    shop->gameObject()->SetActive(true);
    engine::Destroy(shop->gameObject());
    // Destroy takes effect at the end of the frame, so until one has run the shop is still the
    // target.
    EXPECT_EQ(TargetForFly::target(ItemType::Coin), shop);
    app.runFrames(1);
    EXPECT_EQ(TargetForFly::target(ItemType::Coin), nullptr);
    EXPECT_TRUE(TargetForFly::targets().empty());
}

// FlyTo returns whether a flight began. On false the action has already run, so a caller must not
// grant again.
TEST_F(TargetForFlyTest, FlyToGrantsAtOnceWithoutALiveTargetAndFliesWithOne) {
    int granted = 0;
    EXPECT_FALSE(TargetForFly::FlyTo(ItemType::Gem, &piece->transform(), [&] { ++granted; }));
    EXPECT_EQ(granted, 1) << "no target: granted at once";

    TargetForFly* gems = counter(ItemType::Gem, {500, 1800, 0});
    engine::DestroyImmediate(gems->gameObject());
    EXPECT_FALSE(TargetForFly::FlyTo(ItemType::Gem, &piece->transform(), [&] { ++granted; }));
    EXPECT_EQ(granted, 2) << "a destroyed target counts as none";

    counter(ItemType::Gem, {500, 1800, 0});
    EXPECT_TRUE(TargetForFly::FlyTo(ItemType::Gem, &piece->transform(), [&] { ++granted; }));
    EXPECT_EQ(granted, 2);
    // 78 frames, enough for the 75 of a flight.
    seconds(1.3);
    EXPECT_EQ(granted, 3);
}

TEST_F(TargetForFlyTest, ACopiedTargetKeepsItsKindAndRegistersItself) {
    TargetForFly* header = counter(ItemType::Energy, {900, 1800, 0});
    // Gives the original a subscriber, so that the copy's empty Received shows that subscribers
    // are not copied along.
    engine::Subscription s = header->Received.Subscribe([] {});
    GameObject* copy = engine::Instantiate(header->gameObject(), canvas);
    auto* copied = copy->GetComponent<TargetForFly>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->type, ItemType::Energy);
    EXPECT_TRUE(copied->Received.empty());
    EXPECT_EQ(TargetForFly::target(ItemType::Energy), copied);
}

}  // namespace
