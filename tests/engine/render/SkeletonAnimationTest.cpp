/*
 * Checks how skeleton data is read from JSON and how its animations play on numbered tracks. Text
 * goes through parse into the component's skeletonData, SetAnimation puts an animation on a track,
 * and advancing the App moves time on. The results are read from the history of start, event,
 * complete and end records, from the tracks, or from the pose. The fixture gives its skeleton data
 * and one frame before a test plays anything.
 */
#include "engine/render/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/GameFixture.h"

using engine::SkeletonAnimation;
using engine::SkeletonData;
using Kind = engine::SkeletonAnimation::Record::Kind;

namespace {

// The message is handed out on success too, because data that loads can still carry a complaint. A
// null result, not a non-empty message, means the text was refused.
std::shared_ptr<const SkeletonData> parse(const std::string& json, std::string* errorOut = nullptr) {
    std::string error;
    auto data = SkeletonData::Parse(json, error);
    if (errorOut) *errorOut = error;
    return data;
}

// The events of "cry" are listed out of time order to show that reading sorts them. "pose" has no
// duration, which must read as 0. The event called "start" is separate from the start record and
// appears as "event:start" in kinds().
const char* kRole = R"({"name": "Role", "animations": [
    {"name": "cry", "duration": 0.5, "events": [{"name": "sob", "time": 0.25}, {"name": "start", "time": 0}]},
    {"name": "shock", "duration": 1.5},
    {"name": "pose"}]})";

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        skeleton = engine::GameObject::Create("role")->AddComponent<SkeletonAnimation>();
        skeleton->skeletonData = parse(kRole);
        app.runFrames(1);
    }
    // Turns the history of one animation into short words in the order recorded, skipping records
    // of other animations that may run on other tracks. An event carries its name, as in
    // "event:sob"; the other kinds stand alone.
    std::vector<std::string> kinds(const std::string& animation) const {
        std::vector<std::string> out;
        for (const auto& r : skeleton->history()) {
            if (r.animation != animation) continue;
            const char* k = r.kind == Kind::Start      ? "start"
                            : r.kind == Kind::Event    ? "event"
                            : r.kind == Kind::Complete ? "complete"
                                                       : "end";
            out.push_back(std::string(k) + (r.event.empty() ? "" : ":" + r.event));
        }
        return out;
    }

    engine::App app{testing_support::quietOptions()};
    SkeletonAnimation* skeleton = nullptr;
};

TEST(SkeletonDataTest, ReadsAnimationsAndRefusesWhatIsNotSkeletonData) {
    auto data = parse(kRole);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->FindAnimation("cry"), nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("cry")->duration, 0.5f);
    // Front is the event at time 0, although the JSON lists the one at 0.25 first.
    EXPECT_EQ(data->FindAnimation("cry")->events.front().name, "start") << "events by time";
    EXPECT_FLOAT_EQ(data->FindAnimation("pose")->duration, 0);
    EXPECT_EQ(data->FindAnimation("idle"), nullptr);

    struct Bad {
        const char* json;
        const char* why;
    };
    // Text that is broken JSON and a valid JSON array get the same message, since neither yields
    // an object.
    for (const Bad& b : {Bad{"[1, 2]", "not a JSON object"}, Bad{"{\"name\": \"x\"}", "no animation list"},
                         Bad{"{\"animations\": [{\"duration\": 1}]}", "without a name"},
                         Bad{"{oops", "not a JSON object"}}) {
        std::string error;
        EXPECT_EQ(parse(b.json, &error), nullptr) << b.json;
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
    }
    std::string error;
    // The event falls at 2 s in an animation of 1 s, so it could never be reached. It is dropped
    // with a message while the animation itself stays usable.
    auto late = parse(
        R"({"animations": [{"name": "a", "duration": 1, "events": [{"name": "e", "time": 2}]}]})", &error);
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->FindAnimation("a")->events.empty());
    EXPECT_NE(error.find("past the end"), std::string::npos);
}

TEST_F(SkeletonAnimationTest, ALoopCompletesEveryPassWithItsEventsOnTheirExactMoments) {
    // Taken just before the animation is set, so that record times can be compared as offsets into
    // the play.
    const float set = engine::Time::time();
    ASSERT_NE(skeleton->SetAnimation(2, "cry", true), nullptr);
    EXPECT_EQ(skeleton->playing(), "cry");
    app.advance(1.1);
    // 1.1 s covers two passes of 0.5 s and 0.1 s of a third. The third has fired its event at 0,
    // but "sob" is not due until 1.25 s. The start record comes once for the play, not once per
    // pass.
    EXPECT_EQ(kinds("cry"),
              (std::vector<std::string>{"start", "event:start", "event:sob", "complete", "event:start",
                                        "event:sob", "complete", "event:start"}));
    std::vector<float> completes;
    for (const auto& r : skeleton->history())
        if (r.kind == Kind::Complete) completes.push_back(r.time - set);
    ASSERT_EQ(completes.size(), 2u);
    // The record carries the due time. A frame usually lands a little after 0.5 s, and its own
    // time would miss this tolerance.
    EXPECT_NEAR(completes[0], 0.5f, 1e-4f) << "the moment it fell due, not the frame that saw it";
    EXPECT_NEAR(completes[1], 1.0f, 1e-4f);
    EXPECT_EQ(skeleton->GetCurrent(2)->trackIndex, 2);
    EXPECT_TRUE(skeleton->GetCurrent(2)->loop);
}

TEST_F(SkeletonAnimationTest, ASinglePlayCompletesOnceAndHoldsUntilReplacedOrCleared) {
    skeleton->SetAnimation(1, "shock", false);
    skeleton->SetAnimation(2, "cry", true);
    app.advance(2);
    // After 2 s the 1.5 s animation has run out. Completing does not end it: no "end" appears
    // while it still occupies its track.
    EXPECT_EQ(kinds("shock"), (std::vector<std::string>{"start", "complete"}));
    ASSERT_NE(skeleton->GetCurrent(1), nullptr) << "it holds its last pose";
    EXPECT_EQ(skeleton->playing(), "cry") << "the newest animation still running";

    // A new animation on a track ends the one it had; clearing ends every track.
    skeleton->SetAnimation(1, "pose", false);
    // The end is recorded inside SetAnimation, as no frame has run since the call.
    EXPECT_EQ(kinds("shock"), (std::vector<std::string>{"start", "complete", "end"}));
    app.runFrames(1);
    // With a duration of 0 the animation completes within the first frame, and like any single
    // play it then holds its track.
    EXPECT_EQ(kinds("pose"), (std::vector<std::string>{"start", "complete"})) << "no length: done at once";
    skeleton->ClearTracks();
    EXPECT_EQ(kinds("pose").back(), "end");
    EXPECT_EQ(kinds("cry").back(), "end");
    EXPECT_TRUE(skeleton->tracks().empty());
    EXPECT_EQ(skeleton->playing(), "");
}

TEST_F(SkeletonAnimationTest, AnAnimationTheSkeletonLacksLeavesTheTrackAsItWas) {
    skeleton->SetAnimation(0, "cry", true);
    // The count shows that the refused calls below write no record at all, not even an end for the
    // animation already playing.
    const auto records = skeleton->history().size();
    EXPECT_EQ(skeleton->SetAnimation(0, "dance", true), nullptr);
    // A negative track is refused even though the skeleton has "cry".
    EXPECT_EQ(skeleton->SetAnimation(-1, "cry", true), nullptr);
    EXPECT_TRUE(engine::Log::Contains("no animation \"dance\""));
    EXPECT_EQ(skeleton->history().size(), records);
    EXPECT_EQ(skeleton->GetCurrent(0)->animation, "cry");

    // A skeleton given its first animation starts it at its first frame.
    auto* window = engine::GameObject::Create("window")->AddComponent<SkeletonAnimation>();
    // Both components use the same parsed data while each plays on its own tracks.
    window->skeletonData = skeleton->skeletonData;
    window->startingAnimation = "cry";
    window->startingLoop = true;
    // Nothing calls SetAnimation on this one. The starting fields are set before the frame runs,
    // and the animation then appears on track 0.
    app.runFrames(1);
    ASSERT_NE(window->GetCurrent(0), nullptr);
    EXPECT_EQ(window->GetCurrent(0)->animation, "cry");
}

// The piece the window draws moves by the motion of the animation that plays: a quarter into a pass of
// a one-second animation each motion stands at its peak, and nothing moves once the play ran out or
// for a motion the stand-in does not know.
TEST_F(SkeletonAnimationTest, APieceMovesByTheMotionOfWhatPlaysAndStandsStillOtherwise) {
    skeleton->skeletonData = parse(R"({"name": "Role", "animations": [
        {"name": "bob", "duration": 1, "motion": "bob"}, {"name": "hop", "duration": 1, "motion": "hop"},
        {"name": "shake", "duration": 1, "motion": "shake"}, {"name": "sway", "duration": 1, "motion": "sway"},
        {"name": "pulse", "duration": 1, "motion": "pulse"}, {"name": "twirl", "duration": 1, "motion": "twirl"}]})");
    struct Case {
        const char* animation;
        float x, y, degrees, scale;
    };
    // A row at rest is offset 0, 0 degrees and scale 1, which is what "twirl" expects. For "hop"
    // the height a quarter into the pass is 0.2 * 0.7071, about 0.141.
    const Case cases[] = {
        {"bob", 0, 0.05f, 0, 1},  {"hop", 0, 0.2f * 0.70710678f, 0, 1}, {"shake", -0.06f, 0, 0, 1},
        {"sway", 0, 0, 8, 1},     {"pulse", 0, 0, 0, 1.1f},             {"twirl", 0, 0, 0, 1},
    };
    constexpr float kNear = 0.01f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        // Clearing first makes each case start from the beginning of its own play.
        skeleton->ClearTracks();
        ASSERT_NE(skeleton->SetAnimation(0, c.animation, true), nullptr);
        app.advance(1.25);  // a quarter into the second pass
        const SkeletonAnimation::Pose p = skeleton->pose();
        EXPECT_NEAR(p.offset.x, c.x, kNear);
        EXPECT_NEAR(p.offset.y, c.y, kNear);
        // Angles get a tolerance of 0.1 because their values are larger, up to 8 here, than the
        // offsets and scales.
        EXPECT_NEAR(p.degrees, c.degrees, kNear * 10);
        EXPECT_NEAR(p.scale, c.scale, kNear);
    }
    skeleton->ClearTracks();
    skeleton->SetAnimation(0, "hop", false);
    app.advance(1.5);
    // The finished hop still holds its track, so the rest pose must come from the play having run
    // out and not from an empty track.
    EXPECT_EQ(skeleton->pose().offset.y, 0) << "a single play that ran out stands at rest";
}

}  // namespace
