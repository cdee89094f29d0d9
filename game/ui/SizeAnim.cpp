/*
 * Pulses an object by chaining two scale tweens, the second of which calls pulse again when done.
 */
#include "game/ui/SizeAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

void SizeAnim::Start() { pulse(); }

void SizeAnim::pulse() {
    engine::GameObject* go = gameObject();
    engine::Tween::CompleteAll(go);
    transform().localScale = {1, 1, 1};
    // The callbacks hold a Ref, so the chain ends quietly once the component is gone.
    engine::Ref<SizeAnim> self = this;
    engine::Tween::Scale(go, scale, time).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (!self) return;
        engine::Tween::Scale(self->gameObject(), 1, self->time).SetEase(engine::Ease::Linear).OnComplete([self] {
            if (self) self->pulse();
        });
    });
}
