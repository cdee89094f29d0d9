#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "game/liveops/EventController.h"
#include "game/liveops/EventNoticePopCs.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/Popup.h"

using engine::Color;
using engine::GameObject;
using scene_parts::button;
using scene_parts::kButton;
using scene_parts::kInk;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;

namespace {
constexpr Color kEventPink{0.78f, 0.40f, 0.70f};

// The event-complete popup's ways out all lead back into the event room, once: its continue button and
// its X. The event controller is found when the tap comes.
class ContinueToEvent : public engine::Behaviour {
public:
    void OnEnable() override { chosen_ = false; }
    void continueClick() {
        if (chosen_) return;
        chosen_ = true;
        if (EventController* events = EventController::instance()) events->hideEventCompletePopup();
    }

private:
    bool chosen_ = false;
};
}  // namespace

// The event notice: a picture of the events, the time text, and under it the locked view (tasks done of
// those that unlock events), the waiting view (time to the next event) or the enter button.
void buildEventNoticePopupContent(Popup* popup, GameObject* panel) {
    auto* view = popup->gameObject()->AddComponent<EventNoticePopCs>();
    view->Pop = popup;
    paint(placed("Picture", panel, {0.5f, 1}, {0, -320}, {420, 300}), {0.96f, 0.72f, 0.88f}, false)->sprite =
        "event_notice";
    view->ComingText = scene_parts::field(placed("ComingText", panel, {0.5f, 0.5f}, {0, -110}, {800, 80}), "",
                                          52, kEventPink);

    auto* locked = placed("Group1", panel, {0.5f, 0.5f}, {0, -240}, {820, 180});
    label(placed("Caption", locked, {0.5f, 1}, {0, -35}, {800, 60}), "Complete tasks to unlock events", 38,
          kInk);
    view->Desc = scene_parts::field(placed("Desc", locked, {0.5f, 0}, {0, 45}, {800, 70}), "", 44, kInk);
    view->Group1 = locked;

    auto* waiting = placed("Group2", panel, {0.5f, 0.5f}, {0, -240}, {820, 180});
    label(placed("Caption", waiting, {0.5f, 1}, {0, -35}, {800, 60}), "The next event starts in", 38, kInk);
    view->DelayTime =
        scene_parts::field(placed("DelayTime", waiting, {0.5f, 0}, {0, 45}, {800, 70}), "", 48, kInk);
    view->Group2 = waiting;

    auto* enter = button("EventBtn", panel, {0.5f, 0}, {0, 130}, {460, 150}, kButton, "Play the event", 48);
    view->EventBtn = enter;
    // the running event's own line over its time, shown with the button that leads into it
    auto* running = placed("Running", panel, {0.5f, 0.5f}, {0, -35}, {800, 60});
    label(stretched("Caption", running), "The event ends in", 38, kInk);
    view->Running = running;
}

// The event-complete popup: a cheer and the continue button, which grows in while the camera turns.
void buildEventCompletePopupContent(Popup* popup, GameObject* panel) {
    auto* target = popup->gameObject()->AddComponent<ContinueToEvent>();
    paint(placed("Picture", panel, {0.5f, 0.5f}, {0, 140}, {520, 420}), {0.96f, 0.72f, 0.88f}, false)
        ->sprite = "event_complete";
    label(placed("Text", panel, {0.5f, 0.5f}, {0, -160}, {800, 120}), "Every piece is in place!", 52, kInk);
    auto* next = button("ContinueButton", panel, {0.5f, 0}, {0, 130}, {460, 150}, kButton, "Continue", 56);
    next->onClick.Bind(target, &ContinueToEvent::continueClick);
    if (GameObject* close = panel->child("Header/CloseButton"))
        if (auto* x = close->GetComponent<engine::Button>()) {
            x->onClick.ClearBound();
            x->onClick.Bind(target, &ContinueToEvent::continueClick);
        }
}
