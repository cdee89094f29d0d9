#include "game/ui/TargetForFly.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace {

constexpr float kSwellScale = 1.5f;
constexpr float kSwellSeconds = 0.3f;
constexpr float kSettleScale = 1.1f;
constexpr float kSettleStart = 0.35f;
constexpr float kSettleSeconds = TargetForFly::AnimationDelay - kSettleStart;
constexpr float kLandScale = 0.5f;

// Completing a tween may start the next step of an earlier flight; those are completed too, so no
// step of it runs on beside the new flight.
void completeRunningTweens(engine::GameObject* piece) {
    for (int pass = 0; pass < 8 && engine::Tween::CompleteAll(piece) > 0; ++pass) {
    }
}

}  // namespace

TargetForFly* TargetForFly::target(ItemType type) {
    auto& map = s().targets;
    auto it = map.find(type);
    return it == map.end() ? nullptr : it->second.get();
}

const std::map<ItemType, engine::Ref<TargetForFly>>& TargetForFly::targets() {
    return s().targets;
}

void TargetForFly::Register() {
    s().targets[type] = this;
}

void TargetForFly::OnEnable() {
    Register();
}

void TargetForFly::OnDestroy() {
    auto& map = s().targets;
    for (auto it = map.begin(); it != map.end();)
        it = it->second.get() == this ? map.erase(it) : std::next(it);
}

void TargetForFly::Receive(engine::Transform* chip, std::function<void()> action) {
    struct Flight {
        std::function<void()> action;
        engine::Ref<TargetForFly> target;
        bool landed = false;
    };
    auto flight = std::make_shared<Flight>(Flight{std::move(action), this});
    auto land = [flight] {
        if (flight->landed) return;
        flight->landed = true;
        if (flight->action) flight->action();
        if (flight->target) flight->target->Received.Invoke();
    };
    if (!chip) {
        land();
        return;
    }

    using engine::Ease;
    using engine::Tween;
    engine::GameObject* piece = chip->gameObject();
    completeRunningTweens(piece);

    Tween::Scale(piece, kSwellScale, kSwellSeconds).SetUpdate(true);
    engine::Ref<engine::GameObject> pieceRef = piece;
    Tween::Scale(piece, kSettleScale, kSettleSeconds)
        .SetDelay(kSettleStart)
        .SetEase(Ease::InCubic)
        .SetUpdate(true)
        .OnComplete([pieceRef] {
            if (pieceRef)
                Tween::Scale(pieceRef.get(), kLandScale, AnimationDuration)
                    .SetEase(Ease::InCubic)
                    .SetUpdate(true);
        });
    Tween::Move(piece, transform().position(), AnimationDuration)
        .SetDelay(AnimationDelay)
        .SetUpdate(true)
        .OnComplete(land);

    // The move stops without its callback when the piece is destroyed; this lands the flight then.
    // A piece still there (its move killed on purpose, or landed already) is left alone.
    Tween::To(
        nullptr, [] { return 0.0f; }, [](float) {}, 1.0f, FlightSeconds)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .OnComplete([pieceRef, land] {
            if (!pieceRef) land();
        });
}

bool TargetForFly::FlyTo(ItemType type, engine::Transform* chip, std::function<void()> action) {
    TargetForFly* t = target(type);
    if (!t) {
        if (action) action();
        return false;
    }
    t->Receive(chip, std::move(action));
    return true;
}
