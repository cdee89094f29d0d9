#pragma once

// The facade over the publisher SDK.
class SDKManager {
public:
    // Replays the payment orders the SDK reports as unfinished, once per run.
    static void GetLostOrdersNew();
    static int lostOrderReplays();

    // The banner ad (the ad service's placement "banner"). The ad service comes with the ads; until
    // then the run only keeps whether the banner shows.
    static void ShowBanner();
    static void HideBanner();
    static bool bannerShown();

private:
    struct Banner {
        bool shown = false;
    };
    struct State {
        int replays = 0;
    };
};
