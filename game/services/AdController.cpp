/*
 * Runs the ads for the whole game: one component outlives scene changes, while the timer, delay,
 * counters and pending reward sit in shared state behind static accessors. A feature stores its
 * callback in giveReward and then calls ShowRewarded; the SDK's result leads through afterVideo to
 * rewardWatched, which pays out, counts and restarts the delay. Nothing is shown until init has
 * set started, either from Start or after the privacy popup.
 */
#include "game/services/AdController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Clocks.h"
#include "game/core/AudioController.h"
#include "game/core/Debuger.h"
#include "game/core/SaveController.h"
#include "game/economy/IAPController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AppsFlyerController.h"
#include "game/services/PrivacyController.h"
#include "game/services/SDKManager.h"

namespace {
engine::Prefs& prefs() {
    return engine::App::current().prefs();
}

// Whole days from the install date's calendar day to today's, by the local clock.
int daysSinceInstall() {
    // Only the dates count, not the hours: installed at 23:50 and opened at 00:10 gives 1.
    return static_cast<int>(
        (engine::Clocks::Now().Date() - AnalyticsController::installDate().Date()).TotalDays());
}

// Adds one to a stored day counter and gives its new value.
int countUp(const char* key) {
    const int value = engine::Mathf::AddClamped(prefs().GetInt(key, 0), 1);
    prefs().SetInt(key, value);
    return value;
}
}  // namespace

AdController* AdController::instance() {
    return s().instance.get();
}

std::function<void()>& AdController::giveReward() {
    return s().giveReward;
}
float AdController::rewardedTimer() {
    return s().rewardedTimer;
}
void AdController::setRewardedTimer(float seconds) {
    s().rewardedTimer = seconds;
}
int AdController::rewardedDelay() {
    return s().rewardedDelay;
}
void AdController::setRewardedDelay(int seconds) {
    s().rewardedDelay = seconds;
}
engine::Event<>& AdController::adLoaded() {
    return s().adLoaded;
}
engine::Event<>& AdController::adDisabled() {
    return s().adDisabled;
}

int AdController::rewardedWatched() {
    // -1 marks a counter not read yet; the stored value is fetched on first use and served from
    // memory afterwards. interstitialWatched works the same way.
    if (s().rewardedWatched == -1) s().rewardedWatched = prefs().GetInt("REWARDED_WATCHED", 0);
    return s().rewardedWatched;
}
void AdController::setRewardedWatched(int value) {
    // The cached value is updated together with the saved one, since the getter does not go back
    // to storage once it has a value.
    s().rewardedWatched = value;
    SaveController::save("REWARDED_WATCHED", value);
}

int AdController::interstitialWatched() {
    if (s().interstitialWatched == -1) s().interstitialWatched = prefs().GetInt("INTERSTITIAL_WATCHED", 0);
    return s().interstitialWatched;
}
void AdController::setInterstitialWatched(int value) {
    s().interstitialWatched = value;
    SaveController::save("INTERSTITIAL_WATCHED", value);
}

bool AdController::needBurstAd() {
    // This answer overrides both the day count and the purchases checked below.
    if (AnalyticsController::fromMAI()) return true;
    return AnalyticsController::totalDaysPlayed() >= 7 &&
           (!IAPController::firstPurchase() || IAPController::firstPurchaseAfter7Days());
}

bool AdController::mayInterstitial() {
    if (AnalyticsController::fromAEO() || AnalyticsController::totalDaysPlayed() < 7 ||
        IAPController::firstPurchase())
        return false;
    const int interstitials = interstitialWatched(), rewarded = rewardedWatched();
    // With 3 interstitials, 9 rewarded videos still allow them and 10 do not. Without any
    // interstitial, a single rewarded video is enough to refuse.
    return (interstitials > 0 && rewarded < 10) || (interstitials == 0 && rewarded == 0);
}

bool AdController::needInitInterstitial() {
    return !s().intertitialInited && mayInterstitial();
}

bool AdController::isAdReady(const std::string& ADName) {
    return SDKManager::IsAdReady(ADName);
}

// ---- the component ---------------------------------------------------------------------------------

void AdController::Start() {
    // A second controller, for instance from a reloaded scene, removes itself and returns before
    // it can replace the first or start the ads.
    if (AdController* other = instance(); other && other != this) {
        engine::Destroy(gameObject());
        return;
    }
    s().instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // Without the consent the privacy popup starts the ads when the player confirms.
    if (PrivacyController::confirmed()) init();
}

void AdController::OnDestroy() {
    // A duplicate destroyed by Start also ends up here and must leave the surviving controller's
    // state alone.
    if (s().instance.get() != this) return;
    s().instance = nullptr;
    s().playing = false;
}

void AdController::FixedUpdate() {
    // Counting stops about ten seconds past the delay: with a delay of 30 the timer rests near 40,
    // which is enough for the comparisons with the delay.
    if (s().rewardedTimer < s().rewardedDelay + 10) s().rewardedTimer += engine::Time::fixedDeltaTime();
}

void AdController::init() {
    AdController* self = instance();
    if (!self) {
        engine::Log::Warning("AdController.init: there is no AdController in the scene");
        return;
    }
    // Set at once, before the routine's first frame has passed, so ShowRewarded is open from here
    // on.
    s().started = true;
    self->StartCoroutine(self->initRoutine());
}

engine::Routine AdController::initRoutine() {
    co_await engine::NextFrame();
    // Asked a frame after init; the flag set below makes later calls answer false.
    if (needInitInterstitial()) {
        Debuger::Log("initInterstitial");
        s().intertitialInited = true;
    }
}

void AdController::Pause(bool isOn) {
    AudioController* audio = AudioController::instance();
    // Only the gameplay music is muted, and a missing controller or source is skipped.
    if (audio && audio->gameplayMusic) audio->gameplayMusic->mute = isOn;
}

// ---- rewarded videos -------------------------------------------------------------------------------

void AdController::ShowRewarded(const std::string& placementName) {
    AdController* self = instance();
    if (!self) {
        engine::Log::Warning("ShowRewarded " + placementName + ": there is no AdController in the scene");
        return;
    }
    if (!s().started) {
        Debuger::Log("ShowRewarded " + placementName + ": the ads wait for the privacy consent");
        return;
    }
    // Refused without a message while a video is playing, the delay is still running or no video
    // is ready. The stored reward stays in place in these cases.
    if (s().playing || s().rewardedTimer < s().rewardedDelay || !SDKManager::IsAdReady(placementName)) return;
    self->Pause(true);
    s().playing = true;
    // Each show gets its own number, which the callback captures. If this one is 7, its first
    // result raises the counter to 8, and a repeated result still carrying 7 is turned away.
    const int show = ++s().show;
    SDKManager::ShowVideo(placementName, [show, placementName](bool watched) {
        // The end of a video counts once, however often the SDK reports it.
        if (show != s().show || !s().playing) {
            engine::Log::Warning("ShowRewarded " + placementName +
                                 ": a further result of a finished video is ignored");
            return;
        }
        ++s().show;  // later results of this one no longer match
        AdController* controller = instance();
        // The coroutine needs a live component to run on; without one, playing is cleared here
        // because afterVideo will not do it.
        if (!controller) {
            s().playing = false;
            return;
        }
        controller->StartCoroutine(controller->afterVideo(watched));
    });
}

// playing stays true through the short wait and the reward, so another video cannot start in
// between. The waits use real time and so pass even when the game's time is stopped.
engine::Routine AdController::afterVideo(bool watched) {
    if (watched) {
        co_await engine::WaitForSecondsRealtime(0.1f);
        rewardWatched();
    } else {
        co_await engine::WaitForSecondsRealtime(0.15f);
        Pause(false);
        // A video not watched to its end drops the reward, so that it cannot be paid out by a
        // later one. The delay timer is left as it was.
        s().giveReward = nullptr;
    }
    s().playing = false;
}

void AdController::rewardWatched() {
    Pause(false);
    // taken out first: the reward may store the next one
    auto reward = std::move(s().giveReward);
    // A moved-from function has no guaranteed content, so it is emptied explicitly before the
    // reward runs.
    s().giveReward = nullptr;
    if (reward) reward();
    const int watched = engine::Mathf::AddClamped(rewardedWatched(), 1);
    setRewardedWatched(watched);
    // Events go out at 5 and at each full ten up to 100: 10 and 20 report, while 15 and 110 do
    // not.
    if (watched == 5 || (watched <= 100 && watched % 10 == 0))
        AppsFlyerController::sendEvent("af_adwatch_" + std::to_string(watched));
    const int days = daysSinceInstall();
    // Separate counters for the install day and the day after; on later days neither is touched.
    if (days == 0 || days == 1) {
        const char* key = days == 0 ? "REWARDED_WATCHED_0" : "REWARDED_WATCHED_1";
        const int today = countUp(key);
        // Reports at 5, 10, 15 and so on up to 30, so the fifth video on the install day sends
        // af_adday0_5.
        if (today <= 30 && today % 5 == 0)
            AppsFlyerController::sendEvent((days == 0 ? "af_adday0_" : "af_adday1_") + std::to_string(today));
    }
    // Starts the delay again: ShowRewarded refuses until FixedUpdate has brought the timer back up
    // to it.
    s().rewardedTimer = 0;
}

// ---- interstitials ---------------------------------------------------------------------------------

void AdController::ShowInterstitial(const std::string& placementName) {
    AdController* self = instance();
    // The first levels are free of interstitials. While the stored number is 5 or less, a call
    // only counts, and only for level_win: a win at 5 stores 6, and the next call, whatever its
    // placement, is the first that may show one.
    int level = prefs().GetInt("levelNum", 0);
    // The component's copy follows the stored number, which works even without a controller in the
    // scene.
    if (self) self->levelNum = level;
    if (level > 5) {
        if (s().started) SDKManager::ShowInterstitial(placementName);
        return;
    }
    if (placementName == "level_win") {
        prefs().SetInt("levelNum", level + 1);
        if (self) self->levelNum = level + 1;
    }
}
