/*
 * Fills a notice each time it is enabled, for one of three states: an event running, the delay
 * before the next one, or the feature still locked by the task count. The times are written once
 * per enabling and do not count down here. The enter button closes the popup and dispatches
 * ENTER_EVENT, leaving the room switch to listeners.
 */
#include "game/liveops/EventNoticePopCs.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "game/core/ClassExtensions.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/core/L.h"
#include "game/core/Timer.h"
#include "game/core/Tools.h"
#include "game/liveops/EventController.h"
#include "game/ui/Popup.h"

namespace {
bool eventRuns() {
    const EventController* events = EventController::instance();
    return events && events->EventActive;
}
void show(const engine::Ref<engine::GameObject>& go, bool on) {
    ClassExtensions::SetActive2(go.get(), on);
}
void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void EventNoticePopCs::Start() {
    if (EventBtn) EventBtn->onClick.Bind(this, &EventNoticePopCs::EnterEvent);
}

void EventNoticePopCs::OnEnable() {
    EventController* events = EventController::instance();
    engine::GameObject* enter = EventBtn ? EventBtn->gameObject() : nullptr;
    if (eventRuns()) {
        ClassExtensions::SetActive2(enter, true);
        show(Running, true);
        // eventRuns() has already proved that events is not null.
        const Timer* timer = events->timer.get();
        setText(ComingText, Tools::getTimeStr(timer ? timer->timer : engine::TimeSpan()));
        show(Group1, false);
        show(Group2, false);
        return;
    }
    ClassExtensions::SetActive2(enter, false);
    show(Running, false);
    setText(ComingText, L::s("即将来临"));
    auto& prefs = engine::App::current().prefs();
    // The same keys and defaults as EventController::CheckOpen, so the two must change together.
    const int done = prefs.GetInt("taskTotalNum", 0);
    const int needed = prefs.GetInt("EventOpenLv", 15);
    if (done >= needed) {
        show(Group1, false);
        show(Group2, true);
        const Timer* delay = events ? events->timerDelay.get() : nullptr;
        setText(DelayTime, Tools::getTimeStr(delay ? delay->timer : engine::TimeSpan()));
    } else {
        show(Group1, true);
        // With 3 tasks done of 15, the text ends in "3/15".
        setText(Desc, L::s("完成任务: ") + std::to_string(done) + "/" + std::to_string(needed));
        show(Group2, false);
    }
}

void EventNoticePopCs::EnterEvent() {
    // Tested again because the event may end while the popup is open.
    if (!eventRuns()) return;
    if (Pop) Pop->hidePopup();
    EventManager::GetInstance().DispatchEvent(CustomEventType::ENTER_EVENT);
}
