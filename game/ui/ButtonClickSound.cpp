/*
 * Subscribes to the button beside it at start; each click plays the shared sound and scales the
 * object up, then down to 1.
 */
#include "game/ui/ButtonClickSound.h"

#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioController.h"

namespace {
constexpr float kBounce = 1.2f;
constexpr float kUpSeconds = 0.1f;
constexpr float kDownSeconds = 0.05f;
}  // namespace

void ButtonClickSound::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    // The listener checks this reference, so a click after the component is gone does nothing.
    engine::Ref<ButtonClickSound> self = this;
    click_ = button->onClick.Subscribe([self] {
        if (self) self->onClick();
    });
}

void ButtonClickSound::onClick() {
    if (AudioController* audio = AudioController::instance()) AudioController::play(audio->buttonSound.get());
    engine::GameObject* go = gameObject();
    // Finishes tweens still running from an earlier click before the new bounce begins.
    engine::Tween::CompleteAll(go);
    engine::Ref<engine::GameObject> target = go;
    engine::Tween::Scale(go, kBounce, kUpSeconds).OnComplete([target] {
        if (target) engine::Tween::Scale(target.get(), 1, kDownSeconds);
    });
}
