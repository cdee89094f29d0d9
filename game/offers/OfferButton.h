#pragma once
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class OfferBase;
class OfferLabelView;

// An offer's button, in the side column of the room screen or on a board cell: its title, its sale
// labels and its countdown; a tap shows the offer.
class OfferButton : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> timerText;
    std::vector<engine::Ref<OfferLabelView>> _labels;
    bool onField = false;  // the copy sits on a board cell

    OfferBase* offer() const { return offer_; }
    void offer(OfferBase* o) { offer_ = o; }

    void click();

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void applyLook();
    OfferBase* offer_ = nullptr;  // an asset: lives as long as the run
    bool started_ = false;
};
