/*
 * Keeps the player's state in the golden pass: bought or not, the level and the full bundle claim.
 * Each value is read from the stored settings on first use, cached in shared statics, and written
 * to both places by its setter, so a direct write to the settings would go unnoticed. The last
 * level from the global table bounds the level, and setLevel refuses to store anything while it is
 * unknown. Start loads the rewards of the current event's pass into the list shared through
 * GoldenPass::rewards_.
 */
#include "game/offers/GoldenPassController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/assets/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/NaturalSort.h"
#include "engine/text/NumberParse.h"
#include "game/board/InventoryController.h"
#include "game/core/CSVLoader.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/core/SaveController.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/offers/GoldenPass.h"
#include "game/offers/GoldenPassReward.h"
#include "game/progression/LevelController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/SDKManager.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

namespace {

engine::Prefs& prefs() {
    return engine::App::current().prefs();
}

// A popup rebuilds its views when it is enabled again.
void reenable(Popup* popup) {
    if (!popup) return;
    // Switched off first, because a popup that is already active would not be enabled anew.
    popup->gameObject()->SetActive(false);
    popup->gameObject()->SetActive(true);
}

}  // namespace

GoldenPassController* GoldenPassController::instance() {
    return s().instance.get();
}

const std::vector<engine::Ref<engine::GameObject>>& GoldenPassController::rewardsPrefabs_() {
    // Gives callers a valid reference to an empty list while no controller exists.
    static const std::vector<engine::Ref<engine::GameObject>> none;
    GoldenPassController* self = instance();
    return self ? self->rewardsPrefabs : none;
}

bool GoldenPassController::isBought() {
    auto& st = s();
    // Both true and false are real answers, so a separate flag tells whether the setting has been
    // read. Only a stored 1 counts as bought.
    if (!st.isBoughtDefined_) {
        st.isBought_ = prefs().GetInt("GOLDEN_PASS", 0) == 1;
        st.isBoughtDefined_ = true;
    }
    return st.isBought_;
}

void GoldenPassController::setIsBought(bool on) {
    s().isBought_ = on;
    // Marks the cache as valid, so a later read does not go back to the settings.
    s().isBoughtDefined_ = true;
    SaveController::save("GOLDEN_PASS", on ? 1 : 0);
}

bool GoldenPassController::fullBundleClaimed() {
    auto& st = s();
    if (!st.fullBundleClaimedDefined_) {
        st.fullBundleClaimed_ = prefs().GetInt("GOLDEN_PASS_FULL_BUNDLE_CLAIMED", 0) == 1;
        st.fullBundleClaimedDefined_ = true;
    }
    return st.fullBundleClaimed_;
}

void GoldenPassController::setFullBundleClaimed(bool on) {
    s().fullBundleClaimed_ = on;
    s().fullBundleClaimedDefined_ = true;
    SaveController::save("GOLDEN_PASS_FULL_BUNDLE_CLAIMED", on ? 1 : 0);
}

int GoldenPassController::MaxLv() {
    auto& st = s();
    if (st._maxLv >= 0) return st._maxLv;
    auto table = CSVLoader::GetGlobalCsvs();
    // A table that is not there yet is not treated as an error: nothing is logged or cached, and
    // the next call looks again.
    if (!table) return -1;
    auto row = table->find("2");
    int value = 0;
    if (!row || !engine::TryParse(row->Value, value) || value < 1) {
        // The failure is not cached as a level, so later calls read the row again; maxLvBroken
        // only holds the log to one line.
        if (!st.maxLvBroken)
            engine::Log::Error(
                row ? "global row \"2\" holds \"" + row->Value +
                          "\", which is no last golden pass level (a whole number from 1)"
                    : std::string("global table has no row \"2\" (the golden pass's last level)"));
        st.maxLvBroken = true;
        return -1;
    }
    st._maxLv = value;
    return value;
}

int GoldenPassController::level() {
    auto& st = s();
    // -1 means not read yet, which is why a negative stored value has to be replaced: it would be
    // taken for unread.
    if (st.level_ == -1) {
        st.level_ = prefs().GetInt("GOLDEN_PASS_LEVEL", 0);
        if (st.level_ < 0) {
            // an older build could store -1 while the table was not loaded
            engine::Log::Error("GOLDEN_PASS_LEVEL holds " + std::to_string(st.level_) +
                               "; the pass starts at 0");
            st.level_ = 0;
            SaveController::save("GOLDEN_PASS_LEVEL", 0);
        }
    }
    const int maxLv = MaxLv();
    // Brings a stored level back when the table's last level is lower: 35 with a last level of 30
    // becomes 30 and is saved. Without the maxLv >= 0 test, an unknown last level would store -1.
    if (maxLv >= 0 && st.level_ > maxLv) {
        st.level_ = maxLv;
        SaveController::save("GOLDEN_PASS_LEVEL", maxLv);
    }
    return st.level_;
}

void GoldenPassController::setLevel(int value) {
    const int maxLv = MaxLv();
    if (maxLv < 0) {
        engine::Log::Error("golden pass level " + std::to_string(value) +
                           " is not stored: the pass's last level is not known");
        return;
    }
    // std::clamp needs an upper bound that is not below the lower one, which the early return
    // above guarantees. With a last level of 30, a value of 34 becomes 30.
    value = std::clamp(value, 0, maxLv);
    // against the stored level: a first write of the run that changes nothing stays silent
    if (value == level()) return;
    auto& st = s();
    AnalyticsController::sendEvent("ReachGoldenPassLevel",
                                   {{"Level", value}, {"EventId", EventController::currentEventId()}});
    // Stored before the events go out, so a listener that calls level() gets the new value;
    // SendEnterLevelTj below reads it the same way.
    st.level_ = value;
    SaveController::save("GOLDEN_PASS_LEVEL", value);
    auto& bus = EventManager::GetInstance();
    bus.DispatchEvent(CustomEventType::GOLDENLEVEL_LEVELUP, value);
    bus.DispatchEvent(CustomEventType::GOLDREWARD_CLAIM);
    if (value > 0) SendEnterLevelTj();
}

GoldenPass* GoldenPassController::goldenPass() {
    const EventConfig* event = EventController::currentEvent();
    return event ? event->goldenPass : nullptr;
}

// Counts how many whole steps the total pays for. With steps {10, 20, 30}, 25 stars cover the
// first 10 but not 30, giving level 1; exactly 30 stars give level 2. An unknown last level gives
// 0.
int GoldenPassController::maxLevelFromStars(int stars) {
    const int maxLv = MaxLv();
    if (maxLv < 0) return 0;
    const GoldenPass* pass = goldenPass();
    const std::size_t steps = pass ? pass->starsToLevel.size() : 0;
    long long sum = 0;
    for (int i = 0; i < maxLv; ++i) {
        // a pass without a step for a level goes no further
        if (static_cast<std::size_t>(i) >= steps) return i;
        sum += pass->starsToLevel[static_cast<std::size_t>(i)];
        if (stars < sum) return i;
    }
    return maxLv;
}

// The counterpart of maxLevelFromStars: with steps {10, 20, 30}, level 2 needs 30 stars. A level
// beyond the listed steps gives the sum of them all, 60 here, and a sum too large for an int is
// capped.
int GoldenPassController::goldenStarsSumToLevel(int lvl) {
    const GoldenPass* pass = goldenPass();
    if (!pass || lvl <= 0) return 0;
    long long sum = 0;
    const auto n = std::min(static_cast<std::size_t>(lvl), pass->starsToLevel.size());
    for (std::size_t i = 0; i < n; ++i) sum += pass->starsToLevel[i];
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

void GoldenPassController::LoadRewards() {
    GoldenPass* pass = goldenPass();
    auto& list = GoldenPass::rewards_();
    // Cleared before the test for a pass, so that without an event no rewards of an earlier pass
    // remain.
    list.clear();
    if (!pass) return;
    list =
        engine::DataAssets::LoadAll<GoldenPassReward>("Events/GoldenPassRewards/" + pass->rewardsFolderName);
    // Natural order puts id 2 before 10, where plain text order would not. Rewards with equal ids
    // keep the order they loaded in.
    std::stable_sort(list.begin(), list.end(), [](const GoldenPassReward* a, const GoldenPassReward* b) {
        return engine::NaturalLess(std::to_string(a->id), std::to_string(b->id));
    });
    pass->rewards = list;
}

void GoldenPassController::buyGoldenPass() {
    if (isBought()) {
        // a second payment (a restored order) must not stack the cap, the slots and the energy again
        engine::Log::Error("golden pass bought again: it is bought already, nothing more is granted");
        UIController::hidePopup("BuyGoldenPassPopup");
        return;
    }
    // Set before the steps below, so the rebuilt popup and anything else that asks isBought
    // already get true.
    setIsBought(true);
    UIController::hidePopup("BuyGoldenPassPopup");
    reenable(UIController::popups().find("GoldenPassPopup"));  // it ends shown, its views rebuilt
    Currency::refreshMaxEnergy();
    InventoryController::addSlots(3);
    Currency::AddEnergy(400, "GoldenPass", true);
    AnalyticsController::sendEvent(
        "GoldenPassBought", {{"Level", LevelController::level()},
                             {"LastCompletedEventTask", prefs().GetString("LAST_COMPLETED_EVENT_TASK", "")},
                             {"EventId", EventController::currentEventId()}});
}

void GoldenPassController::SendEnterLevelTj() {
    const int lvl = level();
    // EventLevel holds the highest level reported. With 4 stored, reaching 5 is reported and
    // saved; falling to 3 and climbing back to 5 sends nothing.
    if (prefs().GetInt("EventLevel", -1) >= lvl) return;
    SDKManager::SendSelfEventTj({{"level", std::to_string(lvl)}});
    SaveController::save("EventLevel", lvl);
    SDKManager::SendGameActivityTj();
}

void GoldenPassController::Awake() {
    s().instance = this;
}

void GoldenPassController::Start() {
    LoadRewards();
}

void GoldenPassController::OnDestroy() {
    // Only the registered controller clears the entry, so one destroyed after its successor woke
    // leaves the successor in place.
    if (s().instance.get() == this) s().instance = nullptr;
}
