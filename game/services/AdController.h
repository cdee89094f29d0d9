#pragma once
#include <functional>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The rewarded videos and the interstitials, over the publisher SDK's ad service. A feature stores its
// reward in giveReward and calls ShowRewarded; the reward runs once, after a watched video. One
// instance lives in the main scene and survives scene loads.
class AdController : public engine::Behaviour {
public:
    static AdController* instance();

    // Other features offer choices paid by ads while this holds.
    static bool needAd() { return true; }
    // The action a watched rewarded video runs, once.
    static std::function<void()>& giveReward();
    // Seconds since the last watched rewarded video, counted in fixed steps of game time.
    static float rewardedTimer();
    static void setRewardedTimer(float seconds);
    // Least seconds between two rewarded videos, set from the user groups at start; 0 at first.
    static int rewardedDelay();
    static void setRewardedDelay(int seconds);
    // Rewarded-video availability changed; the hook of an ad service that reports it.
    static engine::Event<>& adLoaded();
    static engine::Event<>& adDisabled();
    // Watched rewarded videos ("REWARDED_WATCHED") and interstitials ("INTERSTITIAL_WATCHED").
    static int rewardedWatched();
    static void setRewardedWatched(int value);
    static int interstitialWatched();
    static void setInterstitialWatched(int value);
    static bool needBurstAd();
    static bool mayInterstitial();
    static bool needInitInterstitial();
    static bool isAdReady(const std::string& ADName);
    static bool IsInterstitialReady() { return true; }
    // Whether the ads were started (after the privacy consent).
    static bool started() { return s().started; }
    // A rewarded video is on the screen.
    static bool playing() { return s().playing; }

    // Shows a rewarded video for the placement; giveReward runs after it was watched. Nothing during the
    // delay, while one plays, before the ads are started, or when the placement is not ready.
    static void ShowRewarded(const std::string& placementName);
    // From the seventh "level_win" on, every request reaches the ad service; before, they only count.
    static void ShowInterstitial(const std::string& placementName);
    // Starts the ads: the interstitial set-up one frame later.
    static void init();
    // Mutes or unmutes the gameplay music.
    void Pause(bool isOn);

    // Editor-set: the floating text of a tapped ad that is not loaded; its first child carries a text.
    engine::Ref<engine::GameObject> notLoadedAdText;
    // Copy of the stored "levelNum", the interstitial gate.
    int levelNum = 0;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine initRoutine();
    engine::Routine afterVideo(bool watched);
    void rewardWatched();

    struct State {
        engine::Ref<AdController> instance;
        std::function<void()> giveReward;
        float rewardedTimer = 200;
        int rewardedDelay = 0;
        engine::Event<> adLoaded;
        engine::Event<> adDisabled;
        int rewardedWatched = -1;  // -1: not read yet
        int interstitialWatched = -1;
        bool intertitialInited = false;
        bool started = false;
        bool playing = false;
        int show = 0;  // the video the next result belongs to
    };
    static State& s() { return engine::App::statics<State>(); }
};
