#include "game/scenes/CurrencyCounters.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "game/economy/Currency.h"
#include "game/economy/ShopController.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/TargetForFly.h"
#include "game/ui/UIController.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using scene_parts::field;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;
using scene_parts::kWhite;

namespace {

constexpr Color kPill{0.16f, 0.27f, 0.40f};
constexpr Color kBarBack{0.10f, 0.17f, 0.26f};
constexpr Color kExpFill{0.40f, 0.78f, 0.35f};
constexpr Color kStarFill{1, 0.78f, 0.20f};
constexpr Color kTag{0.96f, 0.55f, 0.20f};
constexpr Vector2 kSize{240, 84};

// The rounded box of one counter with its icon at the left; the counter is also where its kind flies.
Currency* counterBox(GameObject* top, const std::string& name, ItemType type, float x,
                     const std::string& icon) {
    auto* go = placed(name, top, {0.5f, 0.5f}, {x, 0}, kSize);
    paint(go, kPill, false);
    auto* picture = paint(placed("Icon", go, {0, 0.5f}, {42, 0}, {72, 72}), kWhite, false);
    picture->sprite = icon;
    auto* c = go->AddComponent<Currency>();
    c->type = type;
    go->AddComponent<TargetForFly>()->type = type;
    return c;
}

// The "+" at the right end of a counter: where more of it is bought.
void plusButton(Currency* c, void (*open)()) {
    auto* plus = placed("Plus", c->gameObject(), {1, 0.5f}, {-26, 0}, {44, 44});
    auto* button = plus->AddComponent<engine::Button>();
    button->targetGraphic = paint(plus, {0.30f, 0.70f, 0.35f});
    field(stretched("Text", plus), "+", 40, kWhite);
    button->onClick.Bind(plus, [open](GameObject&) { open(); });
}

void plainValue(Currency* c) {
    GameObject* go = c->gameObject();
    c->valueText = field(placed("Value", go, {0.5f, 0.5f}, {12, 0}, {124, 70}), "0", 44, kWhite);
    c->valueText->bestFit = true;  // thousands of coins stay a number on one line between icon and "+"
}

// The bar with "x/y" on it, the level in the icon and the shine at the threshold.
void barValue(Currency* c, Color fill) {
    GameObject* go = c->gameObject();
    auto* barGo = placed("Bar", go, {0.5f, 0.5f}, {36, 0}, {150, 40});
    paint(barGo, kBarBack, false);
    auto* fillGo = stretched("Fill", barGo);  // the bar sets its right edge at the value
    paint(fillGo, fill, false);
    auto* bar = barGo->AddComponent<engine::Slider>();
    bar->fillRect = fillGo;
    bar->interactable = false;
    c->expProgressBar = bar;
    c->valueText = field(stretched("Value", barGo), "0", 30, kWhite);
    c->valueText->bestFit = true;
    c->levelText = field(stretched("Level", go->child("Icon")), "1", 36, {0.2f, 0.2f, 0.2f});
    auto* shine = placed("Shine", go, {0.5f, 0.5f}, {0, 0}, {kSize.x + 16, kSize.y + 16});
    paint(shine, {1, 0.95f, 0.5f, 0.35f}, false);
    shine->SetActive(false);
    c->expShine = shine;
}

// The value, the time to the next point under it, and the infinite time in the value's place.
void energyValue(Currency* c) {
    GameObject* go = c->gameObject();
    // both inside the counter: the value a little high, the time in the room under it
    c->valueText = field(placed("Value", go, {0.5f, 0.5f}, {12, 12}, {124, 58}), "0", 40, kWhite);
    c->valueText->bestFit = true;
    c->timerText = field(placed("Timer", go, {0.5f, 0}, {12, 15}, {124, 26}), "", 22, kTag);
    c->timerText->gameObject()->SetActive(false);
    auto* infinite = paint(placed("Infinite", go, {0, 0.5f}, {42, 0}, {72, 72}), kWhite, false);
    infinite->sprite = "infinite_energy";
    infinite->gameObject()->SetActive(false);
    c->InfiniteImage = infinite->gameObject();
    // room for hours: "1:05:00"
    c->InfiniText = label(placed("InfiniteTime", go, {0.5f, 0.5f}, {12, 0}, {130, 70}), "", 30, kWhite);
    c->InfiniText->gameObject()->SetActive(false);
}

}  // namespace

void buildCurrencyCounters(GameObject* bar) {
    if (!bar) return;
    // The header counters sit in an object named "Top": the golden-star counter tells by that name that
    // it is a header's and not the one the pass shows its stars on.
    GameObject* top = bar->name() == "Top" ? bar : stretched("Top", bar);
    barValue(counterBox(top, "ExpCurrency", ItemType::Exp, -400, "level_star"), kExpFill);
    Currency* coins = counterBox(top, "CoinsCurrency", ItemType::Coin, -135, "coin");
    plainValue(coins);
    plusButton(coins, [] { ShopController::showShop("Coins"); });
    Currency* gems = counterBox(top, "GemsCurrency", ItemType::Gem, 135, "gem");
    plainValue(gems);
    // a tap on the gems opens the shop at its gem packs, like their "+"
    auto* gemsButton = gems->gameObject()->AddComponent<engine::Button>();
    gemsButton->targetGraphic = gems->gameObject()->GetComponent<engine::Image>();
    gemsButton->targetGraphic->raycastTarget = true;
    gemsButton->onClick.Bind(gems, [](Currency&) { ShopController::showShop("Gems"); });
    plusButton(gems, [] { ShopController::showShop("Gems"); });
    Currency* energy = counterBox(top, "EnergyCurrency", ItemType::Energy, 400, "energy");
    energyValue(energy);
    plusButton(energy, [] { UIController::showPopup("EnergyPopup"); });

    Currency* stars = counterBox(top, "GoldenStarsCurrency", ItemType::GoldenStar, -400, "golden_star");
    barValue(stars, kStarFill);
    // only the reward waiting on it shows: an empty claim spot draws nothing over the counters
    auto* claim = placed("ClaimButton", stars->gameObject(), {1, 0.5f}, {0, 30}, {64, 64});
    stars->claimBtnTrans = claim;
    auto* rewardPicture = paint(stretched("RewardImg", claim), kWhite, false);
    rewardPicture->gameObject()->SetActive(false);
    stars->rewardImg = rewardPicture;
    plainValue(counterBox(top, "EventCoinsCurrency", ItemType::EventCoin, -135, "event_coin"));
    energyValue(
        counterBox(top, "EventEnergyCurrency", ItemType::EventEnergy, 400, "event_energy"));
    for (const char* name : {"GoldenStarsCurrency", "EventCoinsCurrency", "EventEnergyCurrency"})
        top->child(name)->SetActive(false);
}
