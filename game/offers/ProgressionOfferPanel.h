#pragma once
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ProgressionBar;
class ProgressionOffer;
class TimerView;

// A tiered offer's page in the shop's carousel: title, countdown, progress and a button to it.
class ProgressionOfferPanel : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::Text> _titleText;
    engine::Ref<TimerView> _timer;
    engine::Ref<ProgressionBar> _bar;
    engine::Ref<engine::Button> _claimButton;

    void Setup(ProgressionOffer* progression);
};
