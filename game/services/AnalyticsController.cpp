/*
 * Collects analytics events and keeps the player's profile in the prefs: install date, start
 * count, time played and A/B group values. Awake claims the single instance and then loads the
 * date and the groups, since AppsFlyerController reads the install date in its Start. An event
 * goes from sendEvent through handOver, one frame later, to PrivacyController, which passes it on
 * once the consent is given. Stored values are cached in the shared State on first read, and the
 * setters update cache and save together, so a cached key written straight to the save would go
 * unseen until the next run.
 */
#include "game/services/AnalyticsController.h"

#include <cmath>

#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/text/NumberParse.h"
#include "game/core/Debuger.h"
#include "game/core/SaveController.h"
#include "game/liveops/AchievementsManager.h"
#include "game/services/AdController.h"
#include "game/services/PrivacyController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

namespace {
constexpr const char* kInstallDateForm = "dd-MM-yyyy HH:mm:ss";
engine::Prefs& prefs() { return engine::App::current().prefs(); }
}  // namespace

AnalyticsController* AnalyticsController::instance() { return s().instance.get(); }

// ---- events ----------------------------------------------------------------------------------------

void AnalyticsController::sendEvent(const std::string& eventName, const engine::AnalyticsParams& params1,
                                    const engine::AnalyticsParams& params2, std::optional<float> count) {
    engine::AnalyticsEvent event{eventName, {}, count};
    for (const auto* list : {&params1, &params2})
        for (auto& [key, value] : *list) {
            // A repeated key is overwritten in place, so the event never carries it twice: "Group"
            // = 1 in params1 and "Group" = 2 in params2 leave one "Group" = 2, at the position of
            // the first.
            if (auto* existing = event.param(key)) {
                Debuger::LogWarning("AnalyticsController.sendEvent " + eventName + ": parameter \"" + key +
                                    "\" given twice; the later value " + value.toText() + " is kept");
                *existing = value;
            } else {
                event.params.emplace_back(key, value);
            }
        }
    // This method is static, so it needs the live component to run the coroutine. The event is
    // moved into handOver as a value and so outlives this call; a reference would dangle after the
    // wait for the next frame.
    if (auto* self = instance()) self->StartCoroutine(self->handOver(std::move(event)));
}

engine::Routine AnalyticsController::handOver(engine::AnalyticsEvent event) {
    co_await engine::NextFrame();
    // Analytics wait for the privacy consent; what comes before it goes out when the player confirms.
    PrivacyController::whenConfirmed([event = std::move(event)] { engine::AnalyticsSink::current().logEvent(event); });
}

void AnalyticsController::sendGroup(const char* title, int value) { sendEvent(title, {{"Group", value}}); }

// ---- stored values ---------------------------------------------------------------------------------

int AnalyticsController::cachedInt(int& cache, const char* key, int defaultValue) {
    // cache is a reference into State, so the value read here serves the later calls. As -1 means
    // not read yet, a value that really is -1, such as UG_EVENT before it is set, is looked up
    // again on each call, with the same result.
    if (cache == -1) cache = prefs().GetInt(key, defaultValue);
    return cache;
}

int AnalyticsController::SESSIONS_COUNT() { return cachedInt(s().sessionsCount, "SESSIONS_COUNT", 0); }
void AnalyticsController::setSESSIONS_COUNT(int value) {
    s().sessionsCount = value;
    SaveController::save("SESSIONS_COUNT", value);
}

bool AnalyticsController::fromMAI() {
    // A bool has no spare value for "not read yet", so a second flag marks it. The setter raises
    // that flag too, and a value just set is returned without a read.
    if (!s().fromMAILoaded) {
        s().fromMAI = prefs().GetInt("FROM_MAI", 0) == 1;
        s().fromMAILoaded = true;
    }
    return s().fromMAI;
}
void AnalyticsController::setFromMAI(bool on) {
    s().fromMAI = on;
    s().fromMAILoaded = true;
    SaveController::save("FROM_MAI", on ? 1 : 0);
}

bool AnalyticsController::fromAEO() {
    if (!s().fromAEOLoaded) {
        s().fromAEO = prefs().GetInt("FROM_AEO", 0) == 1;
        s().fromAEOLoaded = true;
    }
    return s().fromAEO;
}
void AnalyticsController::setFromAEO(bool on) {
    s().fromAEO = on;
    s().fromAEOLoaded = true;
    SaveController::save("FROM_AEO", on ? 1 : 0);
}

int AnalyticsController::UG_ENERGY() { return cachedInt(s().ugEnergy, "UG_ENERGY", -1); }
void AnalyticsController::setUG_ENERGY(int value) {
    sendGroup("UG_ENERGY", value);
    s().ugEnergy = value;
    SaveController::save("UG_ENERGY", value);
}

int AnalyticsController::UG_OFFERS() { return cachedInt(s().ugOffers, "UG_OFFERS", -1); }
void AnalyticsController::setUG_OFFERS(int value) {
    sendGroup("UG_OFFERS", value);
    s().ugOffers = value;
    SaveController::save("UG_OFFERS", value);
}

int AnalyticsController::UG_EVENT() { return cachedInt(s().ugEvent, "UG_EVENT", -1); }
void AnalyticsController::setUG_EVENT(int value) {
    sendGroup("UG_EVENT", value);
    s().ugEvent = value;
    SaveController::save("UG_EVENT", value);
}

int AnalyticsController::UG_OFFER_ON_FIELD() { return cachedInt(s().ugOfferOnField, "UG_OFFER_ON_FIELD", -1); }
// Unlike UG_ENERGY, UG_OFFERS and UG_EVENT, this group sends no event when written;
// setABTestGroups writes it at every start.
void AnalyticsController::setUG_OFFER_ON_FIELD(int value) {
    s().ugOfferOnField = value;
    SaveController::save("UG_OFFER_ON_FIELD", value);
}

int AnalyticsController::lasPaymentForCurrencySpend() {
    return cachedInt(s().lastPayment, "LAST_PAYMENT_FOR_CURRENCY_SPEND", 0);
}
void AnalyticsController::setLasPaymentForCurrencySpend(int value) {
    s().lastPayment = value;
    SaveController::save("LAST_PAYMENT_FOR_CURRENCY_SPEND", value);
}

int AnalyticsController::getGroup(const std::string& title) {
    // Uses find instead of operator[], so that asking for an unknown title does not add it to the
    // map that userGroups() hands out.
    auto it = s().userGroups.find(title);
    return it == s().userGroups.end() ? 0 : it->second;
}
const std::map<std::string, int>& AnalyticsController::userGroups() { return s().userGroups; }

engine::DateTime AnalyticsController::installDate() { return s().installDate; }
int AnalyticsController::timePlayed() { return s().timePlayed; }
// Negative while the device clock stands before the install date.
double AnalyticsController::totalDaysPlayed() { return (engine::Clocks::Now() - s().installDate).TotalDays(); }

// ---- the component ---------------------------------------------------------------------------------

void AnalyticsController::Awake() {
    if (auto* canvas = engine::GameObject::Find("Canvas"))
        if (auto* splash = canvas->child("Splash/Bg")) splash->SetActive(true);
    // The phone build turns the engine log off here outside cheat builds. Ours stays on: it is what the
    // tests read and what the player prints.
    if (auto* other = instance(); other && other != this) {
        // A second copy leaves before init, so it starts no other play timer and does not run the
        // group set-up again. Its OnDestroy leaves the instance alone, as that still points to the
        // first copy.
        engine::Destroy(gameObject());
        return;
    }
    // Must be set before init: a group drawn there sends an event, and sendEvent drops events
    // while there is no instance.
    s().instance = this;
    init();
}

void AnalyticsController::OnDestroy() {
    if (s().instance.get() == this) s().instance = nullptr;
}

void AnalyticsController::init() {
    Debuger::Log("AnalyticsController init");
    initInstallDate();
    // A second loop would share timer and count each second twice.
    if (!timerRoutine.running()) timerRoutine = StartCoroutine(playTime());
    setABTestGroups();
}

void AnalyticsController::initInstallDate() {
    // Text that neither form can read is treated like a missing key: the install moment becomes
    // now and overwrites the stored text, so the day counts begin again at 0.
    engine::DateTime date;
    bool known = false;
    if (prefs().HasKey("INSTALL_DATE")) {
        std::string text = prefs().GetString("INSTALL_DATE", "");
        // older saves may hold the save form of dates
        known = engine::DateTime::TryParseExact(text, kInstallDateForm, date) || engine::DateTime::TryParse(text, date);
        if (!known) Debuger::LogWarning("INSTALL_DATE does not read as a date: \"" + text + "\"; it starts again now");
    }
    if (known) {
        s().installDate = date;
    } else {
        s().installDate = engine::Clocks::Now();
        std::string text = s().installDate.ToString(kInstallDateForm);
        SaveController::save("INSTALL_DATE", text);
        Debuger::Log("Install date: " + text);
    }
    s().timePlayed = prefs().GetInt("TIME_PLAYED", 0);
}

engine::Routine AnalyticsController::playTime() {
    for (;;) {
        co_await engine::WaitForSeconds(1.0f);
        // Ticks without focus are skipped, but timer keeps its count: 7 focused seconds, a break
        // and 3 more make one step of 10. Only full steps are saved, so up to 9 counted seconds
        // are lost when the game closes. The flag starts false, and nothing counts before the
        // engine reports focus.
        if (!s().focus) continue;
        if (++timer < 10) continue;
        timer = 0;
        s().timePlayed = engine::Mathf::AddClamped(s().timePlayed, 10);
        SaveController::save("TIME_PLAYED", s().timePlayed);
    }
}

// Runs at every start. The groups drawn in initGroups keep their earlier value, while the keys
// written here are set to the same fixed values each time.
void AnalyticsController::setABTestGroups() {
    initGroups();
    setUG_OFFER_ON_FIELD(1);
    for (const char* key : {"UG_TUTORIAL", "UG_MUSIC", "UG_SETTING", "UG_ORIENTATION"}) SaveController::save(key, 0);
    // "UG_ORIENTATION" is now 0, so the screen stays portrait, the only layout the game has.
}

void AnalyticsController::initGroups() {
    auto& groups = s().userGroups;
    for (auto& g : abGroups) {
        if (g.state == ABGroupState::Finished) {
            if (g.values.empty()) {
                Debuger::LogError("AB group " + g.title + " has no values");
                continue;
            }
            // A finished group gives everybody its first value, whatever was drawn before; an
            // earlier draw stays in the save untouched.
            groups[g.title] = g.values.front();
            continue;
        }
        // Here -1 stands for no draw yet. A group for new users is drawn only while the consent is
        // still missing. A player who has already confirmed falls to the else branch, where the
        // missing key reads as 0 and nothing is stored.
        int stored = prefs().GetInt(g.title, -1);
        if (stored == -1 && (!g.onlyNewUsers || !PrivacyController::confirmed())) {
            // The shares are added up until the sum passes the draw. With shares 0.5, 0.3 and 0.2
            // and r = 0.6 the sums are 0.5, then 0.8, so index 1 wins. The comparison is strict,
            // so a share of 0 cannot win.
            float r = engine::Random::value();
            float sum = 0;
            for (std::size_t i = 0; i < g.percents.size(); ++i) {
                sum += g.percents[i];
                if (r < sum) {
                    if (i >= g.values.size()) {
                        Debuger::LogError("AB group " + g.title + " has a share without a value");
                        break;
                    }
                    groups[g.title] = g.values[i];
                    // Saving the draw keeps the player in the group: the next start finds the
                    // value and skips both the draw and the event.
                    SaveController::save(g.title, g.values[i]);
                    sendGroup(g.title.c_str(), g.values[i]);
                    break;
                }
            }
            // a draw at or above the sum of the shares leaves the group without a value until next start
        } else {
            groups[g.title] = prefs().GetInt(g.title, 0);
        }
    }
    // Any value but 1 and 2, including the 0 of a missing group, leaves the delay as it was.
    int delay = getGroup("UG_REWARDED_DELAY");
    if (delay == 1) AdController::setRewardedDelay(60);
    else if (delay == 2) AdController::setRewardedDelay(120);
}

void AnalyticsController::setGroupValue(const std::string& title, const std::string& titleForSave,
                                        const std::string& percentsStr) {
    Debuger::Log("setGroupValue: " + title + " " + percentsStr);
    std::vector<int> percents;
    std::size_t start = 0;
    for (;;) {
        // For the last piece find gives npos; cut - start is then longer than the rest, and substr
        // stops at the end of the text. The whole list is read before the draw, so a bad piece
        // means nothing is stored or sent.
        auto cut = percentsStr.find('_', start);
        int p = 0;
        if (!engine::TryParse(std::string_view(percentsStr).substr(start, cut - start), p)) {
            Debuger::LogError("setGroupValue: \"" + percentsStr + "\" is not a list of whole percents");
            return;
        }
        percents.push_back(p);
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    // With "50_30_20" and r = 60 the sums are 50, then 80, so index 1 is stored and sent. A draw
    // at or above the total of the list stores nothing. Each call draws anew, without looking at
    // an earlier result.
    int r = engine::Random::Range(0, 100);
    int sum = 0;
    for (std::size_t i = 0; i < percents.size(); ++i) {
        sum += percents[i];
        if (r < sum) {
            SaveController::save(titleForSave, static_cast<int>(i));
            sendGroup(title.c_str(), static_cast<int>(i));
            return;
        }
    }
}

void AnalyticsController::Start() {
    // START_TIME is a mark, not a time: its presence keeps InitScene to one send per save.
    if (!prefs().HasKey("START_TIME")) {
        SaveController::save("START_TIME", 1);
        auto seconds = std::to_string(static_cast<long long>(std::floor(engine::Time::realtimeSinceStartupAsDouble())));
        sendEvent("InitScene", {{"Time", seconds}});
        Debuger::Log("START_TIME: " + seconds);
    }
    setSESSIONS_COUNT(engine::Mathf::AddClamped(SESSIONS_COUNT(), 1));
    showEventGroup();
    // Reading the registry is what builds it, now that every component of the scene exists.
    Achievements::AchievementsManager::Instance();
}

// The settings popup names the player's event group, for support.
void AnalyticsController::showEventGroup() {
    // Any link of this chain may be missing; the null is carried down to the single check below.
    Popup* settings = UIController::popups().find("SettingsPopup");
    engine::GameObject* panel = settings ? settings->tween.get() : nullptr;
    engine::GameObject* label = panel ? panel->child("VersionText") : nullptr;
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text) {
        Debuger::LogWarning("AnalyticsController: no SettingsPopup VersionText to name the event group");
        return;
    }
    // Reads "ev_-1" while no event group is stored, from the getter's default.
    text->text = "ev_" + std::to_string(UG_EVENT());
}

// Focus and pause write the same flag and the later call wins; playTime looks at it once a second.
void AnalyticsController::OnApplicationFocus(bool hasFocus) { s().focus = hasFocus; }
void AnalyticsController::OnApplicationPause(bool paused) { s().focus = !paused; }
