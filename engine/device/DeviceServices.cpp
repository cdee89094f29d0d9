/*
 * Serves identifiers and prompts from one shared State. A request for the advertising identifier
 * parks its callback in pendingAnswer, and the hook registered by State's constructor runs it at
 * the next frame start.
 */
#include "engine/device/DeviceServices.h"

#include "engine/core/App.h"

namespace engine {

DeviceServices::State& DeviceServices::state() {
    return App::statics<State>();
}

DeviceServices::State::State() {
    App::current().addFrameHook(FrameStage::FrameStart, [this] {
        if (!pendingAnswer) return;
        auto answer = std::move(pendingAnswer);
        // Emptied before the call, so a request made inside an answer waits for the next frame.
        pendingAnswer = nullptr;
        answer();
    });
}

std::string DeviceServices::deviceUniqueIdentifier() {
    return state().deviceId;
}

bool DeviceServices::RequestAdvertisingIdentifierAsync(AdvertisingAnswer answer) {
    State& st = state();
    ++st.advertisingRequests;
    if (!answer) return true;
    // Requests made in the same frame chain into one callback, oldest first.
    auto before = std::move(st.pendingAnswer);
    st.pendingAnswer = [&st, before, answer] {
        if (before) before();
        answer(st.advertisingId, st.trackingEnabled, "");
    };
    return true;
}

std::string DeviceServices::trackingAdvertisingIdentifier() {
    return state().advertisingId;
}

bool DeviceServices::storeReviewAvailable() {
    return state().storeReview;
}

void DeviceServices::RequestStoreReview() {
    ++state().reviewsRequested;
}

}  // namespace engine
