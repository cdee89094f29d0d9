#pragma once
#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class OfferBase;

// The sale label of an offer: "x3", or "30%" on a sale-only offer.
class OfferLabelView : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _text;  // editor-set

    void Setup(OfferBase* offer);
    // The label's text for an offer (x1 when it names no value).
    static std::string text(OfferBase& offer);
};
