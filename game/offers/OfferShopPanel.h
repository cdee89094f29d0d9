#pragma once
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class OfferBase;

// The offer carousel of the shop: the page of one running offer of the current board at a time, and
// arrows to the others.
class OfferShopPanel : public engine::Behaviour {
public:
    static constexpr float kPageHeight = 590;

    // Editor-set.
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> prevButton;

    static OfferShopPanel* instance();
    // An offer ended: the carousel, when it shows, moves on.
    static void refresh();

    void setOffer();
    void nextOfferClick();
    void prevOfferClick();
    void updateView();
    void updateView(OfferBase* offer);
    // Running, with a shop page, and of the board in play.
    static bool IsDisplayable(OfferBase* offer);
    bool DisplayOffer(OfferBase* offer);
    engine::GameObject* InstantiatePanel(OfferBase* offer);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static std::vector<OfferBase*> displayable();
    engine::GameObject* content() const { return gameObject()->child("OfferContent"); }
    void setContentHeight(float height);

    struct State {
        engine::Ref<OfferShopPanel> instance;
    };
    static State& s() { return engine::App::statics<State>(); }
};

// On the shop's list: each time the shop opens, the carousel comes back when an offer can show (it
// hides while it has none).
class OfferShopPanelHolder : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<OfferShopPanel> panel;

    void OnEnable() override;
};
