/*
 * Schedules local notifications that call the player back and holds the player's consent to them.
 * Losing focus runs sendNotifers, which goes through the fixed notices and then the one computed
 * from the board's recharging chips; each delay passes through correctDelay before
 * sendNotification hands it to the device. Start and regained focus initialise the notification
 * service instead. Start and focus changes do nothing after a refusal, while request can open the
 * question and allow or deny stores its answer.
 */
#include "game/liveops/NotificationController.h"

#include <algorithm>
#include <vector>

#include "engine/device/Clocks.h"
#include "engine/device/LocalNotifications.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/Debuger.h"
#include "game/core/L.h"
#include "game/core/SaveController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/UIController.h"

namespace {

int completedStoryTasks() {
    int n = 0;
    for (Task* t : TasksController::tasks())
        if (t && t->completed()) ++n;
    return n;
}

constexpr const char* kAllowedKey = "NOTIFICATIONS_ALLOWED";
constexpr double kDay = 86400;

struct Notice {
    int id;
    double delay;
    const char* title;
    const char* text;
};

const char* const kMissTitle = "😭 We miss your amazing design! 😭";
const char* const kMissText = "Tap to come back and check out our love! 😍😍😍";

// In the order they are scheduled: 1 to 4, 8 to 17, then 5.
std::vector<Notice> notices() {
    std::vector<Notice> out{
        {1, 1 * kDay, "💪 You're FULL of energy, sources...",
         "...and design talent. 😲 Tap to come back to decorating! 😎 💪"},
        {2, 3 * kDay, "🏆 Where is our world's best designer? 🏆",
         "It's you! ❤️ Tap here to create the best interior! 😘"},
        {3, 6 * kDay, "Hey! 👋 We miss you!", "You haven't practiced design for a while. 😢 Tap to fix that! 😜"},
        {4, 9 * kDay, "Hey! 👋 We miss you!", "You haven't practiced design for a while. 😢 Tap to fix that! 😜"},
    };
    // Ten notices two weeks apart: id 8 after 21 days, id 9 after 35, up to id 17 after 147.
    for (int id = 8; id <= 17; ++id) out.push_back({id, 21 * kDay + (id - 8) * 14 * kDay, kMissTitle, kMissText});
    out.push_back({5, 6 * 3600, "⚡ Your energy is fully restored. 😀", "Tap here to continue decorating the house! 😍"});
    return out;
}

// Uncovered board chips that cannot drop now.
std::vector<Chip*> rechargingSources() {
    std::vector<Chip*> out;
    for (const auto& ref : ItemsController::chips()) {
        Chip* c = ref.get();
        if (c && c->trash() == 0 && !c->dropAvailable()) out.push_back(c);
    }
    return out;
}


}  // namespace

NotificationController* NotificationController::instance() { return s().instance.get(); }

int NotificationController::allowed() {
    // Here -1 means both not yet read and not yet answered, so the stored value is read again on
    // each call until there is an answer.
    if (s().allowed == -1) s().allowed = engine::App::current().prefs().GetInt(kAllowedKey, -1);
    return s().allowed;
}

void NotificationController::allowed(int value) {
    s().allowed = value;
    SaveController::save(kAllowedKey, value);
}

void NotificationController::Awake() { s().instance = this; }

void NotificationController::OnDestroy() {
    // Cleared only by the registered component, so destroying an older one does not unregister its
    // successor.
    if (s().instance.get() == this) s().instance = nullptr;
}

// A player who has not answered yet gets them, as a phone allows them until told otherwise; a refusal
// stands for good.
bool NotificationController::sends() { return allowed() != 0; }

void NotificationController::Start() {
    if (!sends()) return;
    engine::LocalNotifications::Initialize(true);
    AnalyticsController::sendEvent("AppOpen", {{"From", engine::LocalNotifications::openedFromData()}});
}

void NotificationController::OnApplicationFocus(bool hasFocus) {
    if (!sends()) return;
    if (hasFocus)
        engine::LocalNotifications::Initialize(true);
    else
        sendNotifers();
}

void NotificationController::request() {
    if (allowed() != -1) return;
    // Needs at least two recharging chips and at least 18 completed tasks.
    if (rechargingSources().size() >= 2 && completedStoryTasks() > 17) UIController::showPopup("NotificationsRequestPopup");
}

// Either answer is kept, so the question is asked once.
void NotificationController::allow() { allowed(1); }

void NotificationController::deny() { allowed(0); }

double NotificationController::correctDelay(double delay) {
    // Whole hours are added, so the minutes stay: due at 23:40, ten hours make it 09:40; due at
    // 06:15, three hours make it 09:15.
    const int hour = engine::Clocks::Now().AddSeconds(delay).Hour();
    if (hour == 23) return delay + 10 * 3600;
    if (hour <= 8) return delay + (9 - hour) * 3600;
    return delay;
}

double NotificationController::sourcesRefillDelay() {
    double longest = 0;
    const engine::DateTime now = engine::Clocks::Now();
    for (Chip* c : rechargingSources()) {
        if (!c->item) continue;
        const double r = c->item->rechargeDuration;
        const double e = (now - c->lastDropTime()).TotalSeconds();
        // Drops still missing besides the one now recharging. With 5 iterations, 2 drops left, a
        // 600-second recharge and 200 seconds elapsed, waiting is 2 and full is 600 - 200 + 600 *
        // 2 = 1600 seconds.
        const int waiting = c->item->iterations - c->dropsLeft() - 1;
        const double full = r - e + r * waiting;
        if (full > longest) {
            longest = full;
            Debuger::Log(L::s(c->item->title) + " " + std::to_string(static_cast<long long>(e)) + " " +
                         std::to_string(waiting) + " " + std::to_string(static_cast<long long>(full)));
        }
    }
    return longest;
}

void NotificationController::sendNotifers() {
    Debuger::Log("sendNotifers");
    for (const Notice& n : notices()) sendNotification(n.id, correctDelay(n.delay), n.title, n.text);
    // Id 6 is not in the table above, since its delay has to be worked out from the board at the
    // moment of scheduling.
    sendNotification(6, correctDelay(sourcesRefillDelay()), "🎁 All sources are refilled!",
                     "Tap here to get new things from Toolbox, Flower Pot, and others! 😜😜😜");
}

void NotificationController::sendNotification(int id, double delay, const std::string& title, const std::string& text) {
    // Nothing is scheduled for a delay of five seconds or less. Title and text are translated at
    // this point, so a notice keeps the language the game had when it was scheduled.
    if (delay <= 5) return;
    engine::LocalNotifications::Send(L::s(title), L::s(text), delay, "icon_0", "", std::to_string(id));
}
