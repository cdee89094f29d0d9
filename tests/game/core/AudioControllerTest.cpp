/*
 * Tests the two audio components against the audio device's record of what was played. The
 * AudioController tests boot the whole game with stored switches and follow the listener's volume,
 * the music source and the saved settings through toggles, focus changes and restarts; two further
 * tests set the controller up alone to vary the music group or remove the clips. The AudioManager
 * tests attach named sources and clips by hand, so a name in the device's record shows which one
 * was chosen. Time matters throughout: the controller keeps the listener silent for about a second
 * after starting and only then starts the music.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/AudioController.h"
#include "game/core/AudioManager.h"
#include "tests/support/GameFixture.h"

using engine::App;
using engine::AudioDevice;
using engine::AudioSource;
using engine::GameObject;

namespace {

// Asks for the current device on each use instead of keeping a reference, since tests here restart
// the game or create a new App.
AudioDevice& device() { return AudioDevice::current(); }

class AudioControllerTest : public testing_support::GameFixture {
protected:
    AudioController& audio() { return *AudioController::instance(); }
    // The switches are written before the main scene loads, because the controller takes its state
    // from them as it starts. The ASSERTs leave only this helper: a failure here does not by
    // itself stop the calling test.
    void bootWith(int sounds, int music) {
        start();
        app->prefs().SetInt("SOUNDS", sounds);
        app->prefs().SetInt("MUSIC", music);
        ASSERT_TRUE(runUntilScene("0_Main"));
        ASSERT_NE(AudioController::instance(), nullptr);
    }
    // Counts how often the clip was started, so a restart of the music shows as 2 and a mute
    // leaves the number as it was.
    int musicPlays() { return device().count("GameplayMusic_1"); }
};

TEST_F(AudioControllerTest, WithSoundsOffNoEffectPlaysWhileTheMusicStartsAfterASecond) {
    bootWith(0, 1);
    // The volume is 0 here because of the silent first second, not because of the sound switch; it
    // reaches 1 below although sounds are off.
    EXPECT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_FALSE(audio().gameplayMusic->isPlaying());
    // Two effects are requested during the silence and one after it. None may reach the device,
    // which shows that play() itself obeys the switch and does not rely on the volume.
    AudioController::play(audio().buttonSound);
    AudioController::play(audio().mergeSound);
    app->advance(1.1);
    EXPECT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_TRUE(audio().gameplayMusic->isPlaying());
    EXPECT_EQ(device().audibleCount("GameplayMusic_1"), 1);
    AudioController::play(audio().coinsSound);
    EXPECT_EQ(device().count("buttonSound") + device().count("mergeSound") + device().count("coinsSound"), 0);
}

TEST_F(AudioControllerTest, EffectsPlayWhileSoundsAreOnAndTheSwitchIsStored) {
    bootWith(1, 0);
    app->advance(1.1);
    EXPECT_FALSE(audio().gameplayMusic->isPlaying());
    AudioController::play(audio().coinsSound);
    EXPECT_EQ(device().audibleCount("coinsSound"), 1);
    // There is nothing to compare here: the call passes if a missing clip is accepted without a
    // crash.
    AudioController::play(nullptr);

    audio().changeSound();
    EXPECT_FALSE(AudioController::soundsOn());
    EXPECT_EQ(app->prefs().GetInt("SOUNDS", -1), 0);
    AudioController::play(audio().coinsSound);
    // Still 1 from the earlier play; the request made after switching off added nothing.
    EXPECT_EQ(device().count("coinsSound"), 1);

    restart();
    EXPECT_FALSE(AudioController::soundsOn());
    EXPECT_FALSE(AudioController::musicOn());
}

TEST_F(AudioControllerTest, TheMusicSwitchStopsAndRestartsFromTheBeginning) {
    bootWith(1, 1);
    app->advance(5);
    auto* music = audio().gameplayMusic.get();
    // About one of the five seconds passes before the music starts, so the position is near 4, and
    // 3 leaves some margin.
    EXPECT_GT(music->time(), 3);
    audio().changeMusic();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(app->prefs().GetInt("MUSIC", -1), 0);
    app->advance(1);
    audio().changeMusic();
    EXPECT_TRUE(music->isPlaying());
    // Zero rather than the earlier position: the switch stops the music and does not pause it.
    EXPECT_EQ(music->time(), 0);
    // One start from booting and one from switching the music on again.
    EXPECT_EQ(musicPlays(), 2);
}

TEST_F(AudioControllerTest, LeavingTheGameMutesTheMusicAndAStoppedMusicStaysStopped) {
    bootWith(1, 1);
    app->advance(1.1);
    auto* music = audio().gameplayMusic.get();
    app->setFocus(false);
    EXPECT_TRUE(music->mute);
    // Losing focus only mutes. The source keeps playing, so the music is not started again on
    // return.
    EXPECT_TRUE(music->isPlaying());
    app->setFocus(true);
    EXPECT_FALSE(music->mute);

    // Switches the music off before a second focus round: regaining focus may lift the mute but
    // must not start a source the player stopped.
    audio().changeMusic();
    app->setFocus(false);
    app->setFocus(true);
    EXPECT_FALSE(music->mute);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(musicPlays(), 1);
}

TEST_F(AudioControllerTest, ASecondControllerRemovesItselfAndTheFirstKeepsItsState) {
    bootWith(1, 1);
    auto* first = AudioController::instance();
    // Moves the switch away from the value it booted with, so a second controller that disturbed
    // the first one's state would show below.
    first->changeSound();
    auto* second = GameObject::Create("AudioController2")->AddComponent<AudioController>();
    EXPECT_EQ(AudioController::instance(), first);
    // The duplicate is gone only after a frame has run, while instance() never points to it, as
    // the check before this frame shows.
    app->runFrames(1);
    EXPECT_EQ(GameObject::Find("AudioController2"), nullptr);
    (void)second;
    EXPECT_FALSE(AudioController::soundsOn());
    EXPECT_EQ(engine::AudioListener::volume(), 0);  // the second one did not start a silent second of its own
    app->advance(1.1);
    EXPECT_EQ(engine::AudioListener::volume(), 1);
}

TEST_F(AudioControllerTest, TheButtonsShowTheSwitches) {
    bootWith(1, 0);
    // The controller shows a switch by activating one of two children, so the button needs both,
    // under exactly these names.
    auto button = [](const char* name) {
        auto* b = GameObject::Create(name);
        GameObject::Create("Enable", b);
        GameObject::Create("Disable", b);
        return b;
    };
    // Assigned within the first second after booting, so the refresh at the end of that second
    // finds both buttons.
    audio().soundButton = button("SoundButton");
    audio().musicButton = button("MusicButton");
    app->advance(1.1);  // the start refreshes them
    auto shown = [](engine::GameObject* b, const char* child) { return b->child(child)->activeSelf(); };
    EXPECT_TRUE(shown(audio().soundButton, "Enable"));
    EXPECT_FALSE(shown(audio().soundButton, "Disable"));
    EXPECT_FALSE(shown(audio().musicButton, "Enable"));
    EXPECT_TRUE(shown(audio().musicButton, "Disable"));
    audio().changeSound();
    audio().changeMusic();
    // No time passes after the toggles: changeSound() and changeMusic() update the buttons
    // themselves.
    EXPECT_FALSE(shown(audio().soundButton, "Enable"));
    EXPECT_TRUE(shown(audio().soundButton, "Disable"));
    EXPECT_TRUE(shown(audio().musicButton, "Enable"));
    EXPECT_FALSE(shown(audio().musicButton, "Disable"));
}

// The controller alone, so the music group can be anything the save holds.
TEST(AudioControllerMusicTest, TheMusicGroupPicksTheClipAndAnIndexBeyondThemFallsBackToTheFirst) {
    // With two clips the valid groups are 0 and 1. Both 2, just past the end, and -3, below zero,
    // fall back to the first clip and log a warning.
    struct Case {
        int group;
        const char* clip;
        bool warned;
    } cases[] = {{0, "GameplayMusic_1", false}, {1, "GameplayMusic_2", false}, {2, "GameplayMusic_1", true},
                 {-3, "GameplayMusic_1", true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.group);
        App app(testing_support::quietOptions());
        // Stored before the controller exists, because the clip is already chosen by the time the
        // build scope below has closed.
        app.prefs().SetInt("UG_MUSIC", c.group);
        AudioController* audio;
        {
            // Inside the scope the music source can be attached after the controller has been
            // added. The clip is checked straight after the scope, with no frame run in between.
            App::BuildScope scope;
            audio = GameObject::Create("AudioController")->AddComponent<AudioController>();
            auto* music = GameObject::Create("gameplayMusic", audio->gameObject())->AddComponent<AudioSource>();
            music->loop = true;
            audio->gameplayMusic = music;
        }
        ASSERT_EQ(AudioController::musics().size(), 2u);
        ASSERT_TRUE(audio->gameplayMusic->clip);
        EXPECT_EQ(audio->gameplayMusic->clip->name(), c.clip);
        EXPECT_EQ(engine::Log::Contains("the first one plays", engine::LogLevel::Warning), c.warned);
        app.advance(1.1);
        // The device records the name of the object that played, so this ties the clip to the
        // music source and not to some other one.
        EXPECT_EQ(device().last(c.clip)->source, "gameplayMusic");
    }
}

TEST(AudioControllerMusicTest, AFolderWithoutClipsLeavesTheGameSilentNotBroken) {
    // Declared before the App, so it is destroyed after it and the folder exists for as long as
    // the App may read from it.
    testing_support::TempDir empty;
    auto o = testing_support::quietOptions();
    o.contentDir = empty.path().string();
    App app(o);
    {
        App::BuildScope scope;
        auto* audio = GameObject::Create("AudioController")->AddComponent<AudioController>();
        audio->gameplayMusic = GameObject::Create("gameplayMusic", audio->gameObject())->AddComponent<AudioSource>();
    }
    EXPECT_TRUE(engine::Log::Contains("has no clips", engine::LogLevel::Error));
    // Goes past the moment when the music would normally start; a source without a clip must
    // simply stay silent.
    app.advance(1.1);
    EXPECT_FALSE(AudioController::instance()->gameplayMusic->isPlaying());
    EXPECT_TRUE(device().played.empty());
}

class AudioManagerTest : public ::testing::Test {
protected:
    // Has to stay above manager: members are initialised in the order they are declared, and
    // creating a game object needs a running App.
    App app{testing_support::quietOptions()};
    AudioManager* manager = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    // Object and clip share one name, so a test can look the source up in the device's record by
    // that name.
    AudioSource* source(const char* name) {
        auto* s = GameObject::Create(name, manager->gameObject())->AddComponent<AudioSource>();
        s->clip = std::make_shared<engine::AudioClip>(name);
        return s;
    }
    static AudioManager::Clip clip(const char* name) { return std::make_shared<engine::AudioClip>(name); }
};

TEST_F(AudioManagerTest, EffectsPlayTheirClipsOnTheEffectSource) {
    manager->EffectSource = source("effects");
    manager->RimSound = clip("rim");
    manager->X4Sound = clip("x4");
    manager->FallNetSound = clip("net");
    manager->FallNetFireSound = clip("netFire");
    manager->CountTimeSound = {clip("count0"), clip("count1")};
    using E = AudioManager::SoundEffects;
    struct Case {
        E effect;
        const char* clip;
    } cases[] = {{E::RimColision, "rim"}, {E::X4score, "x4"}, {E::FallInNet, "net"}, {E::FallInNetFire, "net"}};
    for (auto& c : cases) {
        manager->PlaySoundEffect(c.effect);
        ASSERT_FALSE(device().played.empty());
        EXPECT_EQ(device().played.back().clip, c.clip);
        EXPECT_TRUE(device().played.back().oneShot);
    }
    // Fixes the next random number so that the choice is known: 0.9 of two clips is 1.8, which
    // falls on index 1, "count1".
    engine::Random::Script({0.9f});
    manager->PlaySoundEffect(E::CountTime);
    EXPECT_EQ(device().played.back().clip, "count1");
    // Remembers the length of the record: the two effects below have no clips assigned and must
    // leave it as it is.
    std::size_t before = device().played.size();
    manager->PlaySoundEffect(E::Cheering);  // no clips: nothing
    manager->PlaySoundEffect(E::Shoot);
    EXPECT_EQ(device().played.size(), before);
}

TEST_F(AudioManagerTest, MusicFollowsTheStoredGroupAndIsNotRestarted) {
    manager->musicGameplay = {source("city"), source("beach")};
    manager->musicMenu = {source("menu")};
    // The stored group is an index into the source list, so 1 selects "beach" even though the city
    // music is requested next.
    app.prefs().SetInt("USER_GROUP_MUSIC", 1);
    manager->PlayMusic(AudioManager::AmbientMusic::GameMusicCity);
    EXPECT_EQ(AudioManager::currentMusicSource()->clip->name(), "beach");
    manager->PlayMusic(AudioManager::AmbientMusic::GameplayMusic);
    // The second request leads to the source that is already playing, so it must not be started
    // again.
    EXPECT_EQ(device().count("beach"), 1);
    // Index 4 does not exist in a list of one, so the only menu source has to be used.
    app.prefs().SetInt("USER_GROUP_MUSIC", 4);  // the menu has one source only
    manager->PlayMusic(AudioManager::AmbientMusic::MenuMusic);
    EXPECT_EQ(AudioManager::currentMusicSource()->clip->name(), "menu");
    // Changing to the menu music must also stop the gameplay source, or both would sound together.
    EXPECT_FALSE(manager->musicGameplay[1]->isPlaying());

    manager->Mute();
    EXPECT_TRUE(AudioManager::currentMusicSource()->mute);
    manager->Unmute();
    EXPECT_FALSE(AudioManager::currentMusicSource()->mute);
}

TEST_F(AudioManagerTest, ASoundPlaysAfterItsDelayAndASecondManagerGoes) {
    auto* s = source("late");
    AudioManager::playSound(s, 0.5f);
    // Nothing may play at the moment of the call; after 0.6 s the delay of 0.5 s has passed and
    // the clip has played exactly once.
    EXPECT_EQ(device().count("late"), 0);
    app.advance(0.6);
    EXPECT_EQ(device().count("late"), 1);

    GameObject::Create("AudioManager2")->AddComponent<AudioManager>();
    // As with the controller, one frame is needed before the duplicate's object is gone.
    app.runFrames(1);
    EXPECT_EQ(GameObject::Find("AudioManager2"), nullptr);
    EXPECT_EQ(AudioManager::instance(), manager);
}

}  // namespace
