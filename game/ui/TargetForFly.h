#pragma once
#include <functional>
#include <map>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/board/ItemType.h"

// A counter or button that claimed pieces fly to, one per item kind. A target registers itself each
// time it is enabled, so the one enabled last for a kind wins; disabling keeps it registered (a
// counter on a hidden screen still takes pieces), destroying takes it out.
class TargetForFly : public engine::Behaviour {
public:
    // Seconds from the start of a flight to the start of the move, and of the move itself.
    static constexpr float AnimationDelay = 0.55f;
    static constexpr float AnimationDuration = 0.7f;
    static constexpr float FlightSeconds = AnimationDelay + AnimationDuration;

    TargetForFly() = default;
    // A copied counter gets the kind, not the listeners.
    TargetForFly(const TargetForFly& o) : Behaviour(o), type(o.type) {}

    ItemType type = ItemType::Tool;  // editor-set: the kind this target receives
    // Raised after each piece has landed here.
    engine::Event<> Received;

    // The live registered target of a kind, null when none was enabled or it was destroyed.
    static TargetForFly* target(ItemType type);
    // The registry by kind; an entry reads null once its target is gone.
    static const std::map<ItemType, engine::Ref<TargetForFly>>& targets();

    // Flies chip here: its running tweens are completed first, then it swells to 1.5 (0.3 s), eases
    // to 1.1 (0.35 s to 0.55 s), and moves here while shrinking to 0.5 (0.55 s to 1.25 s). On arrival
    // action runs, then Received. A piece destroyed on its way still lands at 1.25 s, so a grant in
    // action is never lost with it; action must not count on the piece being there. A null chip
    // lands at once.
    void Receive(engine::Transform* chip, std::function<void()> action);
    // Flies chip to the target of type, or runs action at once when no live target is registered
    // (the reward is granted rather than left on the way). True when it flies.
    static bool FlyTo(ItemType type, engine::Transform* chip, std::function<void()> action);

    // Registers this target for its kind, as enabling it does: for a target that must take pieces
    // while it has never been shown yet.
    void Register();

    void OnEnable() override;
    void OnDestroy() override;

private:
    struct State {
        std::map<ItemType, engine::Ref<TargetForFly>> targets;
    };
    static State& s() { return engine::App::statics<State>(); }
};
