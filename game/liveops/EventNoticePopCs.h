#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class Popup;

// The event notice, "EventNoticePopup": while an event runs, its time left and the way in; otherwise the
// tasks still to do before events unlock, or the time until the next event. Its values are set each time
// it opens.
class EventNoticePopCs : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Ref<engine::GameObject> Group1;  // locked: the task progress
    engine::Ref<engine::GameObject> Group2;  // waiting: the time to the next event
    engine::Ref<engine::Text> DelayTime;
    engine::Ref<engine::Button> EventBtn;
    engine::Ref<engine::Text> ComingText;
    engine::Ref<Popup> Pop;
    engine::Ref<engine::Text> Desc;
    engine::Ref<engine::GameObject> Running;  // optional: what shows with the enter button only

    void Start() override;
    void OnEnable() override;

    // The enter button: into the running event; nothing while none runs.
    void EnterEvent();
};
