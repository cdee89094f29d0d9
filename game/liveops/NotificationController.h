#pragma once
#include <string>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// Local re-engagement notifications, scheduled anew each time the game loses focus and dropped when it
// comes back; none arrive at night. A player who refused them gets none.
class NotificationController : public engine::Behaviour {
public:
    static NotificationController* instance();

    // -1 undecided, 0 refused, 1 allowed; the answer is stored under "NOTIFICATIONS_ALLOWED".
    static int allowed();
    static void allowed(int value);

    // After a completed task while story tasks remain: asks the player who has not answered yet, once
    // sources are waiting to refill and the game has gone on for a while.
    static void request();
    void allow();
    void deny();

    void sendNotifers();
    // The delay moved out of the night: a notification due at 23:xx comes at 09:xx, one due before
    // 09:00 at 09:mm of that morning.
    static double correctDelay(double delay);
    // The longest time until every recharging source on the board is full again, in seconds.
    static double sourcesRefillDelay();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void sendNotification(int id, double delay, const std::string& title, const std::string& text);
    static bool sends();

    struct State {
        engine::Ref<NotificationController> instance;
        int allowed = -1;
    };
    static State& s() { return engine::App::statics<State>(); }
};
