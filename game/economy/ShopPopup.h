#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/canvas/Text.h"

class Timer;

// The shop popup's products that hang on the ads: shown only while their video can play. The event
// shop has only the energy for an ad.
class ShopPopup : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::GameObject> EnergyForAd;  // 10 energy for an ad
    engine::Ref<engine::GameObject> pigItem, gems2Item;  // the two daily ad products
    engine::Ref<engine::GameObject> chipsSaleRefreshButton, chipsSaleRefreshAdButton;
    // The free coins' wait after a video, on the section's object, and the product it holds back.
    engine::Ref<Timer> freeCoinsTimer;
    engine::Ref<engine::GameObject> freeCoinsContent;
    engine::Ref<engine::GameObject> content;  // the scrolled list of sections

    // The daily ad products, the free coins and the sale's refresh button by the ads that can play
    // now; the list closes up over what hides.
    void updateView();
    // 60 coins for a video, then the offer of a second one; the wait starts.
    void freeCoinsWatch1();
    // 90 coins for the second video.
    void freeCoinsWatch2();
    void Awake() override;
    void OnEnable() override;

private:
    engine::Subscription rolled_;
    bool secondOffered_ = false;  // the first video was watched and its popup offers the second
};

// Starts the sales' daily timers and restores the free coins' wait once the main scene stands.
class ShopSaleTimers : public engine::Behaviour {
public:
    engine::Ref<ShopPopup> shop;
    void Start() override;
};

class ShopEventPopup : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> EnergyForAd;
    void OnEnable() override;
};

// The energy popup: its video button shows only while a video is ready; the VIP's always.
class EnergyPopCs : public engine::Behaviour {
public:
    // The video button: 10 energy (event energy inside the event) once it was watched, then the popup
    // closes.
    static void watchVideo();

    engine::Ref<engine::GameObject> EnergyForAd;
    engine::Ref<engine::GameObject> EnergyForAdVip;
    // Says "Out of energy" only when the board's energy is spent: the counter's "+" opens it at any time.
    engine::Ref<engine::Text> titleText;
    void OnEnable() override;
};
