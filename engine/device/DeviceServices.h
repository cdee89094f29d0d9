#pragma once
#include <functional>
#include <string>

namespace engine {

// The device's identifiers and its two prompts, as a phone gives them. On this machine they are
// stand-ins: fixed identifiers a test may change, an answer to the advertising-identifier request at
// the next frame, and a review prompt that only counts the times it was asked for.
class DeviceServices {
public:
    using AdvertisingAnswer =
        std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;

    // The device's unique identifier.
    static std::string deviceUniqueIdentifier();
    // Asks for the advertising identifier; the answer comes at the next frame. False where the
    // platform has none to give.
    static bool RequestAdvertisingIdentifierAsync(AdvertisingAnswer answer);
    // The advertising identifier as the app-tracking consent prompt reports it.
    static std::string trackingAdvertisingIdentifier();

    // Whether the platform has a store review prompt (the phone's, never this machine's unless a test says
    // so).
    static bool storeReviewAvailable();
    static void RequestStoreReview();

    struct State {
        State();
        std::string deviceId = "standin-device-0001";
        std::string advertisingId = "00000000-0000-0000-0000-000000000000";
        bool trackingEnabled = false;
        bool storeReview = false;
        int reviewsRequested = 0;
        int advertisingRequests = 0;
        std::function<void()> pendingAnswer;
    };
    static State& state();
};

}  // namespace engine
