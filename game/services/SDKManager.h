#pragma once
#include <map>
#include <string>

#include "game/board/ItemType.h"

// The facade over the publisher SDK.
class SDKManager {
public:
    using Dic = std::map<std::string, std::string>;

    // Replays the payment orders the SDK reports as unfinished, once per run.
    static void GetLostOrdersNew();
    static int lostOrderReplays();

    // The banner ad (the ad service's placement "banner"). The ad service comes with the ads; until
    // then the run only keeps whether the banner shows.
    static void ShowBanner();
    static void HideBanner();
    static bool bannerShown();

    // Statistics events to the publisher, each a map of texts.
    // "self_event" with the caller's map.
    static void SendSelfEventTj(const Dic& dic);
    // "game_activity": the running event and its golden pass level; nothing while no event runs.
    static void SendGameActivityTj();
    // "game_awards": a claimed reward of the running event's golden pass; nothing while no event runs.
    static void SendGameAwardsTj(const std::string& actBonusId, bool getReward);
    // "pay_token_change" for a change of coins, gems or energy; other types send nothing.
    static void SendTokenChangeTj(ItemType itemType, int changeValue, int nowValue, bool isPurchased);

private:
    struct Banner {
        bool shown = false;
    };
    struct State {
        int replays = 0;
    };
};
