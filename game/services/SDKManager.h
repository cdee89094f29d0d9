#pragma once

// The facade over the publisher SDK.
class SDKManager {
public:
    // Replays the payment orders the SDK reports as unfinished, once per run.
    static void GetLostOrdersNew();
    static int lostOrderReplays();

private:
    struct State {
        int replays = 0;
    };
};
