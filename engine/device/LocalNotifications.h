#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace engine {

// The device's local notification service. On this machine it is a stand-in that holds what is
// scheduled, as the phone's scheduler would, and tells its listener (the player writes it to the event
// log); nothing is ever shown.
class LocalNotifications {
public:
    struct Notification {
        std::string title, text;
        double delaySeconds = 0;
        std::string smallIcon, largeIcon, data;
        DateTime due;  // local time it would arrive
    };

    // Starts the service; with cancelPending every notification scheduled before is dropped.
    static void Initialize(bool cancelPending);
    static void Send(const std::string& title, const std::string& text, double delaySeconds,
                     const std::string& smallIcon, const std::string& largeIcon, const std::string& data);
    // What is scheduled now, in the order it was sent.
    static const std::vector<Notification>& pending();
    // The custom data of the notification that opened the application; "" when none did.
    static std::string openedFromData();
    static void SetOpenedFromData(const std::string& data);

    struct State {
        std::vector<Notification> pending;
        std::string openedFrom;
        int initializations = 0;
        // Told of every notification scheduled, and of every cancel of the pending ones.
        std::function<void(const Notification&)> onSend;
        std::function<void()> onCancel;
    };
    static State& state();
};

}  // namespace engine
