/*
 * Moves the room screen between event mode and story mode a quarter of a second after a room
 * opens. The public method only starts a routine; when the wait ends, the switch times the event
 * visit, reports it to the statistics, and shows the counters and play button icon of the new
 * mode. The controller's record flag and entry time carry the visit from the switch that opens it
 * to the one that closes it.
 */
#include <string>

#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/device/Clocks.h"
#include "game/core/SaveController.h"
#include "game/offers/GoldenPassController.h"
#include "game/progression/RoomController.h"
#include "game/progression/RoomUI.h"
#include "game/services/SDKManager.h"
#include "game/ui/UIController.h"

namespace {

// The statistics bucket of a visit that lasted s whole seconds.
std::string visitBucket(long long s) {
    // Upper bounds are exclusive: 299 seconds gives "5", 300 gives "10", and 3600 or more gives
    // "61".
    if (s < 300) return "5";
    if (s < 600) return "10";
    if (s < 1200) return "20";
    if (s < 1800) return "30";
    if (s < 3600) return "60";
    return "61";
}

// A null parent or an absent child is skipped, so callers can pass headers that lack some
// counters.
void show(engine::GameObject* parent, const char* name, bool on) {
    if (!parent) return;
    if (engine::GameObject* go = parent->child(name)) go->SetActive(on);
}

void switchMode(RoomController& v, bool isEvent) {
    if (isEvent) {
        // Opening the event room again during a running visit keeps the first entry time, so the
        // visit is measured from its start.
        if (!v.isRecord) v.eventIntoTime = engine::Clocks::UtcNow();
        v.isRecord = true;
        SDKManager::SendSelfEventTj({{"enter", "1"}});
        if (engine::App::current().prefs().GetInt("EventEnterFirst", 0) == 0) {
            // The saved flag makes the "person" event go out on the first event entry only.
            SaveController::save("EventEnterFirst", 1);
            SDKManager::SendSelfEventTj({{"person", "1"}});
        }
        // Story rooms opened with no visit running skip the branch below and send no time.
        GoldenPassController::SendEnterLevelTj();
    } else if (v.isRecord) {
        const auto seconds = static_cast<long long>((engine::Clocks::UtcNow() - v.eventIntoTime).TotalSeconds());
        SDKManager::SendSelfEventTj({{"time", visitBucket(seconds)}});
        v.isRecord = false;
    }

    UIController* ui = UIController::instance();
    RoomUI* screen = RoomUI::instance();
    // the board's header and the room screen's own, which the event room shows
    engine::GameObject* roomHeader =
        screen && screen->_topButtons ? screen->_topButtons->child("Bar/Top") : nullptr;
    for (engine::GameObject* header : {ui ? ui->headerCurrencies.get() : nullptr, roomHeader}) {
        for (const char* name : {"ExpCurrency", "CoinsCurrency", "EnergyCurrency"}) show(header, name, !isEvent);
        for (const char* name : {"EventCoinsCurrency", "GoldenStarsCurrency", "EventEnergyCurrency"})
            show(header, name, isEvent);
    }

    if (!screen) return;
    if (screen->_ADPlayButton) screen->_ADPlayButton->gameObject()->SetActive(!isEvent);
    if (screen->_playButton) {
        show(screen->_playButton->gameObject(), "Icon", !isEvent);
        show(screen->_playButton->gameObject(), "Icon2", isEvent);
    }
}

engine::Routine changeBtnLater(engine::Ref<RoomController> rooms, bool isEvent) {
    // The controller can be destroyed during the wait, hence the reference and the check after it.
    co_await engine::WaitForSeconds(0.25f);
    if (rooms) switchMode(*rooms, isEvent);
}

}  // namespace

// The room screen's mode switch, run whenever a room opens.
void RoomController::changeBtn(bool isEvent) { StartCoroutine(changeBtnLater(this, isEvent)); }
