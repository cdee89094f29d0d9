#pragma once
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/ui/AnimType.h"

// One preset of an Anim: what it tweens, towards what, with which ease.
struct AnimSettings {
    float endValue = 1;
    AnimType animType = AnimType::Size;
    engine::Ease animEase = engine::Tween::kDefaultEase;
};
