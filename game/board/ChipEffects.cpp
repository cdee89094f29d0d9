// The chip's hint pulse, its bubbles, and the webs a merge leaves on neighbouring boxes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "engine/tween/Tween.h"
#include "game/board/Chip.h"
#include "game/board/FieldController.h"
#include "game/board/GameUI.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/L.h"
#include "game/core/SaveController.h"
#include "game/economy/Currency.h"
#include "game/services/AdController.h"

// ---- the hint pulse ----

void Chip::hintAnim() {
    // Stopping the old loop first keeps a repeated call from leaving two loops that scale the same
    // object. An inactive chip gets no loop, so the hint has to be requested again once the chip
    // is shown.
    hintRoutine_.stop();
    if (gameObject()->activeInHierarchy()) hintRoutine_ = StartCoroutine(hintLoop(2.0f));
}

// The helper's pulse is the hint's, with the hint's own delay.
void Chip::helperAnim(float) { hintAnim(); }

engine::Routine Chip::hintLoop(float delay) {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(delay);
        engine::Tween::Scale(gameObject(), 1.3f, 0.2f).SetUpdate(true);
        co_await engine::WaitForSecondsRealtime(0.2f);
        // the next pulse waits from the moment this one bounces back
        engine::Tween::Scale(gameObject(), 1.0f, 0.6f).SetEase(engine::Ease::OutBounce).SetUpdate(true);
    }
}

void Chip::stopAnimations() {
    // The loop is stopped before the tweens are completed, so it cannot add a new pulse behind
    // them. The cap of eight passes ends the work even when completions keep starting further
    // tweens.
    hintRoutine_.stop();
    // completing a tween may start the next step of a chain; those end too
    for (int pass = 0; pass < 8 && engine::Tween::CompleteAll(gameObject()) > 0; ++pass) {
    }
}

void Chip::replayBurst() {
    engine::GameObject* burst = burstPS.get();
    if (!burst) return;
    // Dropping the earlier tween also drops its pending hide, which would otherwise switch the
    // replayed burst off too early.
    engine::Tween::KillAll(burst);
    burst->SetActive(true);
    engine::Ref<engine::GameObject> ref = burst;
    // The tween changes nothing and serves as a 0.35 second timer. The callback holds a Ref and
    // tests it, because the burst may be destroyed before the time is up.
    engine::Tween::To(burst, [] { return 0.0f; }, [](float) {}, 1.0f, 0.35f).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

// ---- bubbles ----

int Chip::bubblePrice() {
    if (!item) return 0;
    // A positive price set on the item wins; otherwise the price follows the cost, so a cost of 15
    // gives 60 gems.
    return item->bubblePrice > 0 ? item->bubblePrice : 4 * item->cost();
}

// The base chance is 2%. It grows by 0.2% per level when the kind differs in type from the last
// bubble and one of the next two items in its chain is wanted by an active task: level 5 gives
// 0.02 + 0.01 = 0.03.
float Chip::bubbleChance(const Item* kind) {
    float p = 0.02f;
    if (kind && kind->type != s().lastBubbleType) {
        Item* up = kind->next();
        Item* twoUp = up ? up->next() : nullptr;
        if ((up && up->inActiveTask()) || (twoUp && twoUp->inActiveTask())) p = 0.02f + 0.002f * kind->level;
    }
    return p;
}

void Chip::tryBubble(Chip* made, Chip* target) {
    if (!made || !made->item || !target) return;
    Item* kind = made->item;
    const float p = bubbleChance(kind);
    const float r = engine::Random::value();
    const int cell = target->freeNearestCell();
    // The roll succeeds when it is at or below the chance, so 0.025 passes at 0.03 but fails at
    // 0.02. With no free cell the merge simply makes no bubble.
    if (r > p || cell == -1) return;
    Item* same = ItemsController::GetItemByID(kind->id);
    Chip* bubble = create(same, cell);
    if (!bubble) return;
    bubble->jump(target->transform().position());
    // The bubble flag, creation time and ad flag must be set before updateBubbleView(), which
    // returns at once for a chip that is not a bubble, picks the icon by the ad flag and starts
    // the timer that reads the creation time.
    bubble->isBubble(true);
    bubble->bubbleCreatedTime(engine::Clocks::Now());
    bubble->isBubbleAd(kind->mayBubbleAd && kind->level <= 5 && AdController::needAd() &&
                       engine::Random::value() <= 0.6f);
    bubble->updateBubbleView();
    // Stored after a bubble really appears, so failed rolls leave the type alone and
    // bubbleChance() holds this type at the base chance until another type bubbles.
    s().lastBubbleType = kind->type;
}

void Chip::updateBubbleView() {
    if (!isBubble()) return;
    if (bubbleIcon) bubbleIcon->SetActive(!isBubbleAd());
    if (bubbleAdIcon) bubbleAdIcon->SetActive(isBubbleAd());
    // Restarting the timer costs no time, because the seconds left are worked out from the
    // creation time and not counted by the routine. An inactive chip has no timer until this is
    // called again while it is active.
    currentBubbleTimerCoroutine.stop();
    if (gameObject()->activeInHierarchy()) currentBubbleTimerCoroutine = StartCoroutine(bubbleTimerCoroutine());
}

engine::Routine Chip::bubbleTimerCoroutine() {
    // a bubble made "later" than now (the clock was set back) starts its minute again
    if (bubbleCreatedTime() > engine::Clocks::Now()) bubbleCreatedTime(engine::Clocks::Now());
    for (;;) {
        // Read afresh from the clock on each pass, so late wake-ups do not add up: a bubble made
        // 45 seconds ago has 15 left.
        bubbleSecondsLeft = 60.0 - (engine::Clocks::Now() - bubbleCreatedTime()).TotalSeconds();
        // the selected bubble waits for the video the player is watching to break it
        const bool videoPending = instance() == this && static_cast<bool>(AdController::giveReward());
        if (bubbleSecondsLeft <= 0 && !videoPending) break;
        if (instance() == this)
            if (auto* bar = GameUI::instance()) bar->updateView();
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
    // The extra frame lets a break that arrives at the last moment take effect before the state is
    // checked again below.
    co_await engine::NextFrame();
    currentBubbleTimerCoroutine = {};
    // broken during the last frame: it stays the player's item, no coin as well
    if (removed_ || !isBubble()) co_return;
    // The cell is read before remove(), since the coin needs it afterwards and this chip has given
    // up its place by then.
    const int cell = cellId();
    remove();
    // the bubble bursts into a coin in its own cell
    if (Item* coin = ItemsController::GetItemByID("Coin_3")) {
        if (Chip* left = create(coin, cell)) {
            FieldController::searchHint(left, true, false);
            left->jump(left->transform().position());
        }
    }
}

void Chip::bubbleBreakBuy() {
    if (removed_ || !isBubble()) return;
    const int price = bubblePrice();
    if (Currency::GetValue(ItemType::Gem) < price) {
        GameUI::showShop("Gems");
        return;
    }
    // The bubble breaks only after the gems are really spent; a refused payment leaves it and its
    // timer as they were.
    if (!Currency::SpendGem(price, "BubbleBreak")) return;
    bubbleBreak();
}

void Chip::bubbleBreak() {
    // once: a bubble that ran out (or was broken) in the meantime is not broken again
    if (removed_ || !isBubble()) return;
    // Clearing this flag is what makes a second call return early, and also what tells a timer
    // already past its loop to leave the chip alone.
    isBubble(false);
    isBubbleAd(false);
    bubbleSecondsLeft = 0;
    if (bubbleIcon) bubbleIcon->SetActive(false);
    if (bubbleAdIcon) bubbleAdIcon->SetActive(false);
    currentBubbleTimerCoroutine.stop();
    if (auto* bar = GameUI::instance()) bar->updateView();
    FieldController::searchHint(this, true, false);
    Spawned().Invoke(this);
}

// ---- speed-ups ----

int Chip::speedUpPrice() {
    if (!item || item->rechargeDuration <= 0) return 1;
    const float R = static_cast<float>(item->rechargeDuration);
    const float t = static_cast<float>(std::trunc((engine::Clocks::Now() - lastDropTime()).TotalSeconds()));
    // The price shrinks in step with the recharge time left. With a coefficient of 1, level 3, R =
    // 600 and t = 150 it is 1 * 3 * 4 * 450 / 600 = 9 gems. Past the full recharge it turns
    // negative, is raised to 0 and ends as the minimum of 1.
    const float price = item->speedUpPriceCoef * static_cast<float>(item->level) * 4.0f * (R - t) / R;
    const int whole = static_cast<int>(std::max(0.0f, std::min(price, 2.0e9f)));
    return whole == 0 ? 1 : whole;
}

void Chip::speedUpBuy() {
    if (removed_ || !item || !item->isSource) return;
    GameUI* bar = GameUI::instance();
    const bool free = bar && bar->speedUpPriceText && bar->speedUpPriceText->text == L::s("free");
    const int price = free ? 0 : speedUpPrice();
    if (Currency::GetValue(ItemType::Gem) < price) {
        GameUI::showShop("Gems");
        return;
    }
    if (price > 0 && !Currency::SpendGem(price, "SpeedUpSource")) return;
    speedUp();
}

void Chip::speedUp() {
    if (removed_ || !item) return;
    lastDropTime(engine::DateTime::MinValue);
    updateView();
    if (auto* bar = GameUI::instance()) bar->updateView();
}

int Chip::speedUpChestPrice() {
    if (!item) return 1;
    const double left = item->rechargeDuration - std::trunc((engine::Clocks::Now() - lastDropTime()).TotalSeconds());
    // One gem buys 30 seconds, rounded down, with a minimum of 1: 3000 seconds left cost 100 gems
    // and 45 cost 1.
    if (left < 30) return 1;
    return static_cast<int>(std::min(left / 30, 2.0e9));
}

int Chip::webUnlockPrice() {
    const int level = item ? std::max(1, item->level) : 1;
    // The price doubles with each level: 120 at level 1, 960 at level 4. The cap takes over at
    // level 25 and keeps the conversion to int in range.
    return static_cast<int>(std::min(120.0 * std::pow(2.0, level - 1), 2.0e9));
}

// ---- the chip bar's ad counter and dates ----

namespace {

engine::DateTime storedDate(const char* key, const char* fallback) {
    engine::DateTime out = engine::DateTime::MinValue;
    const std::string text = engine::App::current().prefs().GetString(key, fallback);
    // Unreadable stored text falls back to the default date, and an unreadable default to
    // MinValue, so callers get a usable date either way.
    if (!engine::DateTime::TryParse(text, out) && !engine::DateTime::TryParse(fallback, out))
        out = engine::DateTime::MinValue;
    return out;
}

bool isToday(engine::DateTime day) { return day.Date() == engine::Clocks::Now().Date(); }

}  // namespace

engine::DateTime Chip::speedUpAdDate() {
    // MaxValue marks a date not loaded yet; after the first read the cached value is used.
    if (s().speedUpAdDate == engine::DateTime::MaxValue)
        s().speedUpAdDate = storedDate("CHIP_SPEED_UP_AD_DATE", "0001-01-01");
    return s().speedUpAdDate;
}

void Chip::speedUpAdDate(engine::DateTime value) {
    SaveController::save("CHIP_SPEED_UP_AD_DATE", value.ToString());
    s().speedUpAdDate = value;
}

int Chip::speedUpAdCounter() {
    // The date is checked before the count, so yesterday's number reads as 0 without being erased.
    // A cached -1 means the count has not been loaded.
    if (!isToday(speedUpAdDate())) return 0;
    if (s().speedUpAdCounter == -1)
        s().speedUpAdCounter = engine::App::current().prefs().GetInt("CHIP_SPEED_UP_AD_COUNTER", 0);
    return s().speedUpAdCounter;
}

void Chip::speedUpAdCounter(int value) {
    // the first one of a new day starts the day's count at 1
    if (!isToday(speedUpAdDate())) {
        speedUpAdDate(engine::Clocks::Now().Date());
        value = 1;
    }
    SaveController::save("CHIP_SPEED_UP_AD_COUNTER", value);
    s().speedUpAdCounter = value;
}

engine::DateTime Chip::levelUpAdDate() {
    if (s().levelUpAdDate == engine::DateTime::MaxValue)
        s().levelUpAdDate = storedDate("CHIP_LEVEL_UP_AD_DATE", "2021-01-01");
    return s().levelUpAdDate;
}

void Chip::levelUpAdDate(engine::DateTime value) {
    SaveController::save("CHIP_LEVEL_UP_AD_DATE", value.ToString());
    s().levelUpAdDate = value;
}

engine::DateTime Chip::splitAdDate() {
    if (s().splitAdDate == engine::DateTime::MaxValue) s().splitAdDate = storedDate("CHIP_SPLIT_AD_DATE", "2021-01-01");
    return s().splitAdDate;
}

void Chip::splitAdDate(engine::DateTime value) {
    SaveController::save("CHIP_SPLIT_AD_DATE", value.ToString());
    s().splitAdDate = value;
}

// ---- boxes next to a merge become webs ----

void Chip::webNeighbours(int cell) {
    const int width = FieldController::widthField() > 0 ? FieldController::widthField() : 7;
    std::vector<engine::Ref<Chip>> chips = ItemsController::chips();  // refreshing may reorder the list
    for (const auto& ref : chips) {
        Chip* chip = ref.get();
        if (!chip || !chip->gameObject()->activeInHierarchy() || !chip->inField() || chip->trash() != 2) continue;
        const int c = chip->cellId();
        // Cell numbers run on from row to row, so neighbours left and right must also share a row:
        // at width 7, cells 6 and 7 are consecutive but lie in rows 0 and 1.
        const bool sameRow = c / width == cell / width;
        if (!((sameRow && (c == cell - 1 || c == cell + 1)) || c == cell - width || c == cell + width)) continue;
        chip->trash(1);
        engine::Ref<engine::GameObject> go = chip->gameObject();
        engine::Tween::Scale(go.get(), 1.5f, 0.2f).OnComplete([go] {
            if (go) engine::Tween::Scale(go.get(), 1.0f, 0.2f);
        });
        chip->updateView();
    }
}
