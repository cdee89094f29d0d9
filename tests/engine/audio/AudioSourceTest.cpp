/*
 * Checks how audio sources play, stop and report to the device, and how clip lists are read from
 * JSON. Sources sit on game objects in a running App; Play and PlayOneShot add a record to the
 * device's played list, with the volume worked out at that moment, and the tests read that list
 * instead of listening. Playback time moves only as the App advances. A second fixture writes
 * clips.json files first and starts its App afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    App app{testing_support::quietOptions()};
    AudioDevice& device() { return AudioDevice::current(); }
    // The clip is called name + "Clip", the name to look for in the device's records. A length of
    // 0 stands for unknown, and such a clip plays on until it is stopped.
    AudioSource* source(const std::string& name, float length = 0, bool loop = false) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip = std::make_shared<AudioClip>(name + "Clip", length);
        s->loop = loop;
        return s;
    }
};

TEST_F(AudioSourceTest, PlayRecordsWhatReachesTheSpeaker) {
    auto* s = source("coin");
    s->volume = 0.5f;
    s->Play();
    // The one-shot's scale multiplies the source's volume: 0.5 * 0.5 = 0.25.
    s->PlayOneShot(std::make_shared<AudioClip>("gem"), 0.5f);
    AudioListener::setVolume(0);
    s->Play();
    // Back to full volume, so that the next play is silent because of mute alone.
    AudioListener::setVolume(1);
    s->mute = true;
    s->Play();

    ASSERT_EQ(device().played.size(), 4u);
    EXPECT_EQ(device().played[0].clip, "coinClip");
    EXPECT_EQ(device().played[0].source, "coin");
    EXPECT_FLOAT_EQ(device().played[0].volume, 0.5f);
    EXPECT_TRUE(device().played[1].oneShot);
    EXPECT_FLOAT_EQ(device().played[1].volume, 0.25f);
    EXPECT_EQ(device().played[1].clip, "gem");
    EXPECT_FALSE(device().played[2].audible());  // the listener is silent
    EXPECT_FALSE(device().played[3].audible());  // the source is muted, yet it plays
    EXPECT_TRUE(s->isPlaying());
    // Silent plays are recorded too: three calls to Play count as three, of which only the first
    // could be heard. The one-shot is filed under its own clip, "gem".
    EXPECT_EQ(device().count("coinClip"), 3);
    EXPECT_EQ(device().audibleCount("coinClip"), 1);
}

TEST_F(AudioSourceTest, PlaysForTheClipsLengthUnlessLoopingOrUnknown) {
    auto* shortOne = source("short", 0.5f);
    auto* looping = source("loop", 0.5f, true);
    auto* unknown = source("unknown");
    shortOne->Play();
    looping->Play();
    unknown->Play();
    // Twice the known length: the short clip has ended, while the looping one has wrapped, so its
    // time stays below 0.5.
    app.advance(1.0);
    EXPECT_FALSE(shortOne->isPlaying());
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_TRUE(unknown->isPlaying());
    EXPECT_LT(looping->time(), 0.5f);

    looping->Stop();
    EXPECT_FALSE(looping->isPlaying());
    EXPECT_EQ(looping->time(), 0);
}

TEST_F(AudioSourceTest, ReplayStartsFromTheBeginning) {
    auto* s = source("music", 10);
    s->Play();
    app.advance(2.0);
    EXPECT_GT(s->time(), 1.5f);
    s->Play();
    EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, AnInactiveSourceNeitherPlaysNorKeepsPlaying) {
    auto* s = source("music");
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Neither call reaches the device while the object is inactive, so the count stays at the one
    // play from before.
    s->Play();
    s->PlayOneShot(s->clip);
    EXPECT_EQ(device().count("musicClip"), 1);
    EXPECT_TRUE(Log::Contains("Can not play a disabled audio source", LogLevel::Warning));

    auto* noClip = GameObject::Create("silent")->AddComponent<AudioSource>();
    noClip->Play();
    EXPECT_FALSE(noClip->isPlaying());
    // Play without a clip adds no record either.
    EXPECT_EQ(device().played.size(), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndACopyStartsSilent) {
    auto* go = GameObject::Create("ambient");
    // Inactive before the component is added, so that the clip and playOnAwake are set by the time
    // the source is first enabled.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = std::make_shared<AudioClip>("wind");
    s->playOnAwake = true;
    EXPECT_EQ(device().count("wind"), 0);
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(device().count("wind"), 1);

    go->SetActive(false);
    // With this off, neither switching the object on again nor making the copy starts a play, so a
    // playing copy could only have taken over the state of the original.
    s->playOnAwake = false;
    go->SetActive(true);
    auto* copy = Instantiate(s);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->clip->name(), "wind");
}

TEST_F(AudioSourceTest, ListenerVolumeIsClamped) {
    AudioListener::setVolume(3);
    EXPECT_EQ(AudioListener::volume(), 1);
    AudioListener::setVolume(-1);
    EXPECT_EQ(AudioListener::volume(), 0);
    AudioListener::setVolume(std::nanf(""));
    EXPECT_EQ(AudioListener::volume(), 0);
}

TEST_F(AudioSourceTest, TheDeviceTellsItsListenerOfEveryPlay) {
    std::vector<std::string> heard;
    // Holds the local heard by reference, so nothing may play once the test body has ended.
    device().onPlay = [&](const AudioDevice::Played& p) { heard.push_back(p.clip); };
    source("a")->Play();
    source("b")->PlayOneShot(std::make_shared<AudioClip>("c"));
    EXPECT_EQ(heard, (std::vector<std::string>{"aClip", "c"}));
}

// Has no App member, since the list files are written before start creates one.
class AudioClipListTest : public ::testing::Test {
protected:
    testing_support::TempDir content;
    void list(const std::string& folder, const std::string& text) {
        std::filesystem::create_directories(content.path() / "Resources" / folder);
        std::ofstream(content.path() / "Resources" / folder / "clips.json") << text;
    }
    // The caller must keep the returned App for as long as it loads clips. As a local of the test
    // it is gone before content is removed.
    std::unique_ptr<App> start() {
        auto o = testing_support::quietOptions();
        o.contentDir = content.path().string();
        return std::make_unique<App>(o);
    }
};

TEST_F(AudioClipListTest, ReadsNamesAndLengthsInListOrder) {
    // Five entries give three clips. A bare string is a name with length 0; the object without a
    // name and the number 7 are skipped; C is kept although its length is not a number.
    list("Music", R"(["B", {"name": "A", "length": 92.5}, {"length": 3}, 7, {"name": "C", "length": "x"}])");
    auto app = start();
    auto clips = AudioClip::LoadAll("Music");
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->name(), "B");
    EXPECT_EQ(clips[0]->length(), 0);
    EXPECT_EQ(clips[1]->name(), "A");
    EXPECT_FLOAT_EQ(clips[1]->length(), 92.5f);
    EXPECT_EQ(clips[2]->name(), "C");
    EXPECT_TRUE(Log::Contains("has no name; skipped", LogLevel::Warning));
}

TEST_F(AudioClipListTest, AMissingOrMalformedListGivesNoClips) {
    // Valid JSON, but an object where a list is expected. The next one is cut off in the middle.
    list("Broken", R"({"clips": ["A"]})");
    list("Cut", R"(["A", )");
    auto app = start();
    EXPECT_TRUE(AudioClip::LoadAll("Nothing").empty());
    // A folder without a list is no error. This is checked before the two bad lists are loaded, as
    // their messages stay in the log.
    EXPECT_FALSE(Log::Contains("clip", LogLevel::Error));
    EXPECT_TRUE(AudioClip::LoadAll("Broken").empty());
    EXPECT_TRUE(AudioClip::LoadAll("Cut").empty());
    EXPECT_TRUE(Log::Contains("Cut/clips.json", LogLevel::Error));
}

}  // namespace
