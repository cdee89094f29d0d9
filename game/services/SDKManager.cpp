#include "game/services/SDKManager.h"

#include <cstdlib>

#include "engine/core/App.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/core/Debuger.h"
#include "game/core/TimeUtils.h"
#include "game/liveops/EventController.h"
#include "game/offers/GoldenPass.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/GoldenPassReward.h"
#include "game/progression/LevelController.h"

// The pay service and its lost orders come with purchases; this only keeps the once-per-run count.
void SDKManager::GetLostOrdersNew() { engine::App::statics<State>().replays++; }
int SDKManager::lostOrderReplays() { return engine::App::statics<State>().replays; }

void SDKManager::SendSelfEventTj(const Dic& dic) {
    Debuger::Log("startEvent:SendSelfEventTj");
    engine::PublisherSdk::current().sendCustomEvent("self_event", dic);
}

namespace {
// The config of the event that runs now, null while none does.
const EventConfig* runningEvent() {
    auto* events = EventController::instance();
    return events && events->EventActive ? EventController::currentEvent() : nullptr;
}
}  // namespace

void SDKManager::SendGameActivityTj() {
    const EventConfig* event = runningEvent();
    if (!event) return;
    const int level = GoldenPassController::level();
    const engine::DateTime today = engine::Clocks::Now().Date();
    const engine::DateTime monday = today.AddDays(-(TimeUtils::ReturnWeeks(today) - 1));
    std::string bonus = "0";
    for (const GoldenPassReward* reward : GoldenPass::rewards_())
        if (reward && reward->free && reward->level == level) {
            bonus = std::to_string(reward->id);
            break;
        }
    engine::PublisherSdk::current().sendCustomEvent(
        "game_activity", {
                             {"activity_id", event->sceneName},
                             {"activity_progress", std::to_string(level)},
                             {"begain_time", monday.ToString("yyyy/MM/dd")},
                             {"valid_time", monday.AddDays(6).ToString("yyyy/MM/dd")},
                             {"activity_bonus_id", bonus},
                         });
}

void SDKManager::SendGameAwardsTj(const std::string& actBonusId, bool getReward) {
    const EventConfig* event = runningEvent();
    if (!event) return;
    engine::PublisherSdk::current().sendCustomEvent(
        "game_awards", {
                           {"activity_id", event->sceneName},
                           {"activity_progress", std::to_string(GoldenPassController::level())},
                           {"activity_bonus_id", actBonusId},
                           {"bonus_status", getReward ? "1" : "0"},
                       });
}

void SDKManager::SendTokenChangeTj(ItemType itemType, int changeValue, int nowValue, bool isPurchased) {
    const char* token = itemType == ItemType::Coin     ? "1"
                        : itemType == ItemType::Gem    ? "2"
                        : itemType == ItemType::Energy ? "3"
                                                       : nullptr;
    if (!token) return;
    const long long change = changeValue;
    // The base keys "appid" and "pid" come from the SDK's core service, which the stand-in lacks so far.
    engine::PublisherSdk::current().sendCustomEvent(
        "pay_token_change", {
                                {"level_id", std::to_string(LevelController::level())},
                                {"token_type", token},
                                {"before_token", std::to_string(nowValue - change)},
                                {"change_token", std::to_string(std::llabs(change))},
                                {"after_token", std::to_string(nowValue)},
                                {"add_reduce", changeValue > 0 ? "1" : "2"},
                                {"reason", isPurchased ? "2" : "3"},
                                {"scene", isPurchased ? "3" : "2"},
                            });
}

void SDKManager::ShowBanner() { engine::App::statics<Banner>().shown = true; }
void SDKManager::HideBanner() { engine::App::statics<Banner>().shown = false; }
bool SDKManager::bannerShown() { return engine::App::statics<Banner>().shown; }
