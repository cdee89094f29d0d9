#include "game/offers/GoldenPassRewardItem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/board/InventoryController.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/GoldenPassReward.h"
#include "game/progression/LevelController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/SDKManager.h"

namespace {
int periodSeconds(int count) {
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(count) * 300, 0, std::numeric_limits<int>::max()));
}
}  // namespace

void GoldenPassRewardItem::claimClick() {
    if (!reward || !reward->availableClaim()) return;
    auto& bus = EventManager::GetInstance();
    using Type = GoldenPassRewardType;
    switch (reward->type) {
        case Type::InfiniteEnergy:
            Currency::AddInfiniteEnergyTime(periodSeconds(reward->count));
            bus.DispatchEvent(CustomEventType::INFINITE);
            break;
        case Type::InfiniteEnergy2:
            Currency::AddInfiniteEnergyTime2(periodSeconds(reward->count));
            bus.DispatchEvent(CustomEventType::INFINITE);
            break;
        case Type::InventorySlot:
            InventoryController::addSlots(reward->count);
            break;
        case Type::LevelUp: {
            const int missing =
                LevelController::expSumToLevel(engine::Mathf::AddClamped(LevelController::level(), 1)) -
                Currency::GetValue(ItemType::Exp);
            Currency::AddExp(std::max(0, missing) + 1, "", false);
            break;
        }
        case Type::InfiniteEnergy_dont_use:
            break;
        case Type::Item:
            // An item flies from the slot to the board, which comes with the pass window: the reward
            // stays unclaimed rather than be lost.
            engine::Log::Error("golden pass reward " + std::to_string(reward->id) +
                               ": item rewards are not claimable yet");
            return;
        default: {
            auto type = ItemTypeNames::Parse(engine::DataAssetEnum<Type>::text(reward->type));
            if (type) Currency::Add(*type, reward->count, "GoldenPass", false);
            break;
        }
    }
    reward->claimed(true);
    bus.DispatchEvent(CustomEventType::GOLDREWARD_CLAIM);
    AnalyticsController::sendEvent(
        "GoldenPassItemClaim",
        {{"Id", reward->id},
         {"Free", reward->free},
         {"LevelGP", GoldenPassController::level()},
         {"LastCompletedTask", engine::App::current().prefs().GetString("LAST_COMPLETED_TASK", "")},
         {"EventId", EventController::currentEventId()}});
    SDKManager::SendGameAwardsTj(std::to_string(reward->id), true);
}
