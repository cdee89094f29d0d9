#pragma once
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/IParametricWindow.h"

namespace engine {
class Transform;
}
class Offer;

// The popup "OfferPopup": the shown offer's own content, kept while the same offer shows again.
class OfferPopup : public engine::Behaviour, public IParametricWindow<Offer*> {
public:
    // The offer content shown now, in the popup or in the shop's carousel; chips of a purchase fly
    // from its "Items" children.
    static engine::Transform* offerTr();
    static void offerTr(engine::Transform* t);

    void Setup(Offer* offer) override;
    static void setupView(engine::Transform* content, Offer* offer);
    // Closing over the board asks first ("OfferClosePopup"); elsewhere the popup closes.
    void hide();
    // Takes the current offer's button off the board for good; the offer keeps running.
    void remove();
    // The board screen shows and the shop does not.
    static bool openedFromField();

private:
    struct State {
        engine::Ref<engine::GameObject> offerTr;
    };
    static State& s() { return engine::App::statics<State>(); }
};
