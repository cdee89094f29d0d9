// The currency counters on screen and their registry.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/toolkit/Timers.h"
#include "engine/tween/Tween.h"
#include "game/core/CurrencyModifyInfo.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "game/core/InitData.h"
#include "game/core/L.h"
#include "game/core/TimeUtils.h"
#include "game/economy/Currency.h"
#include "game/economy/CountPulse.h"
#include "game/offers/GoldenPass.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/GoldenPassReward.h"
#include "game/progression/LevelController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

namespace {

// Fourteen steps of 0.03 s make a count last about 0.42 s of real time, whatever the size of the
// change.
constexpr int kCountSteps = 14;
constexpr float kCountStepSeconds = 0.03f;

// Null is accepted here and in the overload below, so the callers can pass optional parts of the
// widget without testing them first.
void show(engine::Component* c, bool on) {
    if (c && c->gameObject()) c->gameObject()->SetActive(on);
}
void show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

std::string twoDigits(std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Minutes and seconds, two digits each (the regeneration countdown never reaches an hour).
std::string minutesSeconds(std::int64_t seconds) {
    // The modulo drops whole hours, so 3900 seconds give 05:00; hoursMinutesSeconds relies on that
    // to put its own hour count in front.
    return twoDigits((seconds / 60) % 60) + ":" + twoDigits(seconds % 60);
}

// An infinite period can run for hours: they lead once there is one, so 65 minutes read 1:05:00, not
// a bare 05:00 that looks like five minutes.
std::string hoursMinutesSeconds(std::int64_t seconds) {
    if (seconds < 3600) return minutesSeconds(seconds);
    return std::to_string(seconds / 3600) + ":" + minutesSeconds(seconds);
}

// The bar starts at 0, so callers pass progress within a step rather than totals. The range goes
// in before the value, so that the value meets the new limits and not those of the previous step.
void setBar(engine::Slider* bar, float max, float value) {
    if (!bar) return;
    bar->setMinValue(0);
    bar->setMaxValue(max);
    bar->setValue(value);
}

bool isEnergyKind(ItemType t) {
    return t == ItemType::Energy || t == ItemType::EventEnergy;
}

}  // namespace

// ---- registry ---------------------------------------------------------------------------------------

void Currency::registerCounter(ItemType type, engine::GameObject* counter) {
    // The first counter registered for a type stays, and a later one fills the entry only if it is
    // empty. The lookup creates the key even when counter is null, so hasCounter answers true for
    // that type from then on.
    auto& entry = s().currencies[type];
    if (!entry && counter) entry = counter;
}

bool Currency::hasCounter(ItemType type) {
    // Tests for the key alone; counter() can still return null for a type that has one.
    return s().currencies.count(type) != 0;
}

engine::GameObject* Currency::counter(ItemType type) {
    auto& counters = s().currencies;
    // find is used rather than the index operator because a mere lookup must not add a key:
    // hasCounter and cheatAddCurrencies both go by the keys.
    auto it = counters.find(type);
    return it == counters.end() ? nullptr : it->second.get();
}

Currency* Currency::currency(ItemType type) {
    engine::GameObject* go = counter(type);
    return go ? go->GetComponent<Currency>() : nullptr;
}

// The slot follows the counter that last awoke or was enabled, while currency() goes through the
// registry, where the first registration stays. The two can therefore give different widgets of
// one type.
Currency* Currency::coins() {
    return s().coins.get();
}
Currency* Currency::gems() {
    return s().gems.get();
}
Currency* Currency::energy() {
    return s().energy.get();
}
// Unlike the coin, gem and energy slots, this one is not taken over on enabling: Awake fills it
// only while it is empty.
Currency* Currency::exp_() {
    return s().exp.get();
}
Currency* Currency::goldenStars() {
    return s().goldenStars.get();
}
Currency* Currency::eventCoins() {
    return s().eventCoins.get();
}
Currency* Currency::eventEnergy() {
    return s().eventEnergy.get();
}
const std::vector<engine::Ref<Currency>>& Currency::currenciesList() {
    return s().currenciesList;
}

// ---- the widget -------------------------------------------------------------------------------------

Currency::Currency(const Currency& o)
    : Behaviour(o),
      type(o.type),
      valueText(o.valueText),
      expProgressBar(o.expProgressBar),
      levelText(o.levelText),
      expShine(o.expShine),
      timerText(o.timerText),
      InfiniText(o.InfiniText),
      InfiniteImage(o.InfiniteImage),
      claimBtnTrans(o.claimBtnTrans),
      rewardImg(o.rewardImg) {}

// The golden-star counters of the pass popup and of the header follow the pass; any other one is the
// counter the stars are shown on.
bool Currency::goldenStarsOfThePass() const {
    if (type != ItemType::GoldenStar) return false;
    // The choice rests on the name of the parent object, so renaming either of these two parents
    // in the scene changes which counter takes the golden-star slot.
    auto* parent = gameObject()->parent();
    const std::string parentName = parent ? parent->name() : "";
    return parentName != "GoldenPassPopup" && parentName != "Top";
}

void Currency::Awake() {
    registerCounter(type, gameObject());
    auto& st = s();
    switch (type) {
        case ItemType::Coin: st.coins = this; break;
        case ItemType::Gem: st.gems = this; break;
        case ItemType::Energy: st.energy = this; break;
        case ItemType::EventCoin: st.eventCoins = this; break;
        case ItemType::EventEnergy: st.eventEnergy = this; break;
        case ItemType::GoldenStar:
            if (goldenStarsOfThePass()) {
                st.goldenStars = this;
                // Written directly, since registerCounter would keep a popup or header counter
                // that happened to awake first.
                st.currencies[type] = gameObject();
            }
            break;
        case ItemType::Exp:
            // The first experience counter keeps the slot, and the one holding it does the
            // raising, here and again in Start.
            if (!st.exp) {
                st.exp = this;
                raiseExpToLevel();
            }
            break;
        default: break;
    }
    if (type == ItemType::GoldenStar) st.currenciesList.emplace_back(this);
}

// The level table may come up after the counter; the experience is raised once it is there.
void Currency::Start() {
    if (s().exp.get() == this) raiseExpToLevel();
}

// The stored experience is a running total, so it must not lie below the sum at which the current
// level begins, or updateExpView would show negative progress. It only raises: with a level
// beginning at 300, a stored 250 becomes 300 and 320 stays. That makes the repeated call from
// Start harmless.
void Currency::raiseExpToLevel() {
    const int floor = LevelController::expSumToLevel(LevelController::level());
    if (GetValue(ItemType::Exp) < floor) SetValue(ItemType::Exp, floor);
}

void Currency::OnEnable() {
    auto& st = s();
    if (goldenStarsOfThePass()) {
        st.goldenStars = this;
        st.currencies[type] = gameObject();
    }
    // With a header on each screen, the counter of the screen shown last is the one others reach.
    switch (type) {
        case ItemType::Coin: st.coins = this; break;
        case ItemType::Gem: st.gems = this; break;
        case ItemType::Energy: st.energy = this; break;
        case ItemType::EventCoin: st.eventCoins = this; break;
        case ItemType::EventEnergy: st.eventEnergy = this; break;
        default: break;
    }
    // A disabled counter has no listeners, so whatever changed meanwhile is picked up here from
    // the store.
    updateView();
    auto& bus = EventManager::GetInstance();
    modifyListener_ =
        bus.AddEventListener(CustomEventType::CURRENCY_MODIFY, Event_CallBack(this, &Currency::onCurrencyModify));
    claimListener_ = bus.AddEventListener(CustomEventType::GOLDREWARD_CLAIM,
                                          Event_CallBack(this, &Currency::onGoldRewardClaim));
    if (isEnergyKind(type)) {
        // The countdown is drawn at once rather than a second later. The old timer is removed
        // before the new loop starts, so one widget does not end up with two loops.
        RefreshUI();
        engine::Timers::inst().Remove(refreshTimer_);
        refreshTimer_ = engine::Timers::inst().doLoop(1.0f, [this] { RefreshUI(); }, this);
    }
    // Catches a claim made while the widget was disabled, and restarts the button pulse that
    // OnDisable killed.
    RefreshGoldRewardState();
}

void Currency::OnDisable() {
    // Replacing the held subscriptions with empty ones lets go of both listeners; OnEnable makes
    // new ones.
    modifyListener_ = engine::Subscription{};
    claimListener_ = engine::Subscription{};
    if (refreshTimer_) engine::Timers::inst().Remove(refreshTimer_);
    refreshTimer_ = 0;
    KillClaimBtnTween();
}

void Currency::onCurrencyModify(const std::any& data) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so such an event is simply ignored.
    const auto* info = std::any_cast<CurrencyModifyInfo>(&data);
    if (!info || info->Type != type) return;
    // A change of one, up or down, skips the count: going from 5 to 6, the truncated steps would
    // keep showing 5 until about the end. The subtraction is done in long long because the
    // difference of two ints may not fit an int.
    if (std::llabs(static_cast<long long>(info->NewValue) - info->OldValue) == 1)
        StartCoroutine(nextFrameView());
    else
        StartCoroutine(countTo(info->OldValue, info->NewValue));
}

void Currency::onGoldRewardClaim(const std::any&) {
    RefreshGoldRewardState();
}

engine::Routine Currency::nextFrameView() {
    co_await engine::NextFrame();
    updateView();
}

// Overlapping changes each run their own count; the last one to end shows the true value.
engine::Routine Currency::countTo(int from, int to) {
    // From 100 to 170 the step is 5, and the text reads 105, 110 and so on up to 170. The step
    // stays a float so that changes smaller than 14 still move: 0 to 7 advances by 0.5 and the
    // cast cuts off the fraction.
    const float step = (static_cast<float>(to) - static_cast<float>(from)) / kCountSteps;
    float shown = static_cast<float>(from);
    for (int i = 0; i < kCountSteps; ++i) {
        co_await engine::WaitForSecondsRealtime(kCountStepSeconds);
        shown += step;
        showAmount(static_cast<int>(shown));
    }
    // Reads the store instead of using to, which also removes the rounding that float steps leave
    // on large totals.
    updateView();
}

void pulseCount(engine::Text* text, float seconds) {
    engine::GameObject* go = text->gameObject();
    // Count steps come as fast as a pulse lasts, so the previous tween may still be running. It is
    // killed first, and the scale restarts at 1.2 instead of two tweens pulling at it. The text
    // must not be null.
    engine::Tween::KillAll(go);
    go->transform().localScale = {1.2f, 1.2f, 1.2f};
    // The object may be gone when the tween completes, so the callback holds a Ref and tests it
    // rather than keeping the raw pointer.
    engine::Ref<engine::GameObject> ref = go;
    engine::Tween::Scale(go, 1.0f, seconds)
        .SetEase(engine::Ease::InOutBounce)
        .SetUpdate(true)
        .OnComplete([ref] {
            if (ref) ref->transform().localScale = {1, 1, 1};
        });
}

void Currency::showAmount(int amount) {
    if (engine::Text* text = valueText.get()) {
        text->text = std::to_string(amount);
        pulseCount(text, kCountStepSeconds);
    }
    // For these two types the plain total written above is replaced by progress within the current
    // step, while the pulse stays. The views thus run on the counted amount, not on the stored
    // one.
    if (type == ItemType::Exp) updateExpView(amount);
    if (type == ItemType::GoldenStar) updateGoldenStarsView(amount);
}

void Currency::updateView() {
    const int v = GetValue(type);
    if (valueText) valueText->text = std::to_string(v);
    if (type == ItemType::Exp) updateExpView(v);
    if (type == ItemType::GoldenStar) updateGoldenStarsView(v);
}

void Currency::updateExpView(int amount) {
    const int lvl = LevelController::level();
    // Both sums are totals from the start, so progress is the difference. With a level from 100 to
    // 150 and 130 in all, the bar gets 30 of 50 and the text reads 30/50.
    const long long a = LevelController::expSumToLevel(lvl);
    const long long b = LevelController::expSumToLevel(engine::Mathf::AddClamped(lvl, 1));
    if (levelText) levelText->text = std::to_string(lvl);
    if (b <= a) {
        // No next level in the table: nothing to reach, so no shine and no level-up.
        setBar(expProgressBar.get(), 1, 1);
        if (valueText) valueText->text = std::to_string(amount - a);
        show(expShine.get(), false);
        return;
    }
    setBar(expProgressBar.get(), static_cast<float>(b - a), static_cast<float>(amount - a));
    if (valueText) valueText->text = std::to_string(amount - a) + "/" + std::to_string(b - a);
    // During a count this is the amount on screen, so the shine and the popup wait until the shown
    // number crosses the threshold.
    const bool reached = amount >= b;
    show(expShine.get(), reached);
    if (reached) {
        Popup* levelPopup = UIController::popups().find("LevelPopup");
        // Once the threshold is reached, the remaining count steps and later refreshes come
        // through here again; the active test keeps an open popup from being shown anew.
        if (levelPopup && !levelPopup->gameObject()->activeSelf()) levelPopup->showPopup();
    }
}

void Currency::updateGoldenStarsView(int amount) {
    show(expShine.get(), false);
    const GoldenStarsStep step = goldenStarsStep(amount);
    setBar(expProgressBar.get(), static_cast<float>(step.need), static_cast<float>(step.have));
    if (valueText) valueText->text = step.stars;
    if (levelText) levelText->text = step.level;
}

Currency::GoldenStarsStep Currency::goldenStarsStep(int amount) {
    GoldenStarsStep step;
    const int maxLv = GoldenPassController::MaxLv();
    const int lvl = GoldenPassController::maxLevelFromStars(amount);
    // A negative maximum does not count as reached; otherwise a maximum of -1 would show level 0
    // as complete.
    if (maxLv >= 0 && lvl >= maxLv) {
        step.level = L::s("满");
        step.stars = "1/1";
        // need keeps its initial value on this path, as it does when there is no pass to follow.
        step.have = 1;
        return step;
    }
    const long long a = GoldenPassController::goldenStarsSumToLevel(lvl);
    const int next = engine::Mathf::AddClamped(lvl, 1);
    const long long b = GoldenPassController::goldenStarsSumToLevel(next);
    // The label is the level being worked towards, whereas the experience view shows the level
    // already held. With a step from 20 to 50 and 35 stars, the text reads 15/30.
    step.level = std::to_string(next);
    if (b <= a) {  // no pass to follow yet: the stars alone
        step.pass = false;
        step.stars = std::to_string(amount);
        return step;
    }
    step.have = amount - a;
    step.need = b - a;
    step.stars = std::to_string(step.have) + "/" + std::to_string(step.need);
    return step;
}

void Currency::RefreshUI() {
    if (!isEnergyKind(type)) return;
    // Seconds left of the infinite period, zero or negative once it is over. While it runs, the
    // amount and the countdown both give way to the infinite display.
    const int rest = infiniteEnergyLeft(type);
    // Both parts must be set for either to be touched.
    const bool infinite = InfiniText && InfiniteImage;
    if (rest < 1) {
        show(valueText.get(), true);
        if (infinite) {
            show(InfiniText.get(), false);
            show(InfiniteImage.get(), false);
        }
        // At or above the cap nothing regenerates, so there is nothing to count down to.
        if (GetValue(type) >= maxEnergy()) {
            show(timerText.get(), false);
            return;
        }
        const int start = type == ItemType::Energy ? LastEnergyUpdateTime() : LastEventEnergyUpdateTime();
        // The start was stored from this same clock by the regeneration step, so the two must stay
        // together; the infinite periods run on Tools::GetTimeStamp instead. The sum is made in 64
        // bits to avoid overflow.
        const std::int64_t left =
            static_cast<std::int64_t>(start) + energyMaxSeconds - TimeUtils::GetTimeStampInt();
        // Negative when the period has run out but the start has not moved on yet, or when no
        // start is stored. Exactly 0 still shows 00:00.
        if (left < 0) {
            show(timerText.get(), false);
        } else {
            show(timerText.get(), true);
            if (timerText) timerText->text = minutesSeconds(left);
        }
        return;
    }
    show(valueText.get(), false);
    show(timerText.get(), false);
    if (infinite) {
        show(InfiniText.get(), true);
        show(InfiniteImage.get(), true);
        InfiniText->text = hoursMinutesSeconds(rest);
    }
}

GoldenPassReward* Currency::FindLevelAvailableReward() {
    const int lvl = GoldenPassController::level();
    // Rewards of earlier levels left unclaimed do not count, as the level must equal the current
    // one. The result is null when nothing can be claimed.
    for (GoldenPassReward* reward : GoldenPass::rewards_())
        if (reward && reward->level == lvl && reward->free && reward->availableClaim()) return reward;
    return nullptr;
}

void Currency::RefreshGoldRewardState() {
    if (type != ItemType::GoldenStar || !claimBtnTrans) return;
    GoldenPassReward* reward = FindLevelAvailableReward();
    if (!reward) {
        show(rewardImg.get(), false);
        KillClaimBtnTween();
        return;
    }
    if (rewardImg) {
        // Without an icon the image is hidden, so that the sprite of a previous reward does not
        // linger.
        show(rewardImg.get(), !reward->icon.empty());
        if (!reward->icon.empty()) rewardImg->sprite = reward->icon;
    }
    // This runs on enabling and after claims; a pulse already going is left alone rather than
    // jumping back to its start.
    if (claimBtnTween.IsActive()) return;
    engine::GameObject* button = claimBtnTrans.get();
    button->transform().localScale = {0.95f, 0.95f, 0.95f};
    claimBtnTween = engine::Tween::Scale(button, 1.05f, 1.0f)
                        .SetEase(engine::Ease::InOutQuad)
                        .SetLoops(-1, engine::LoopType::Yoyo)
                        .SetUpdate(true);
}

// The pulse loops without end, so it has to be killed explicitly. That can leave the button
// anywhere between 0.95 and 1.05, hence the reset to 1.
void Currency::KillClaimBtnTween() {
    claimBtnTween.Kill();
    claimBtnTween = engine::TweenHandle{};
    if (claimBtnTrans) claimBtnTrans->transform().localScale = {1, 1, 1};
}

void Currency::cheatAddCurrencies() {
    // The keys are copied before adding, so nothing that Add sets off can disturb the walk over
    // the map.
    std::vector<ItemType> types;
    for (auto& [t, entry] : s().currencies) types.push_back(t);
    for (ItemType t : types) Add(t, 100, "", false);
}

void Currency::AddEventCoin() {
    if (InitData::Cheat()) Add(ItemType::EventCoin, 10000, "", false);
}
