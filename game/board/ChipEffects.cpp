// The chip's hint pulse, its bubbles, and the webs a merge leaves on neighbouring boxes.
#include <vector>

#include "engine/core/Random.h"
#include "engine/device/Clocks.h"
#include "engine/tween/Tween.h"
#include "game/board/Chip.h"
#include "game/board/FieldController.h"
#include "game/board/GameUI.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"

// ---- the hint pulse ----

void Chip::hintAnim() {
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
    hintRoutine_.stop();
    // completing a tween may start the next step of a chain; those end too
    for (int pass = 0; pass < 8 && engine::Tween::CompleteAll(gameObject()) > 0; ++pass) {
    }
}

void Chip::replayBurst() {
    engine::GameObject* burst = burstPS.get();
    if (!burst) return;
    engine::Tween::KillAll(burst);
    burst->SetActive(true);
    engine::Ref<engine::GameObject> ref = burst;
    engine::Tween::To(burst, [] { return 0.0f; }, [](float) {}, 1.0f, 0.35f).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

// ---- bubbles ----

int Chip::bubblePrice() {
    if (!item) return 0;
    return item->bubblePrice > 0 ? item->bubblePrice : 4 * item->cost();
}

void Chip::tryBubble(Chip* made, Chip* target) {
    if (!made || !made->item || !target) return;
    Item* kind = made->item;
    float p = 0.02f;
    if (kind->type != s().lastBubbleType) {
        Item* up = kind->next();
        Item* twoUp = up ? up->next() : nullptr;
        if ((up && up->inActiveTask()) || (twoUp && twoUp->inActiveTask())) p = 0.02f + 0.002f * kind->level;
    }
    const float r = engine::Random::value();
    const int cell = target->freeNearestCell();
    if (r > p || cell == -1) return;
    Item* same = ItemsController::GetItemByID(kind->id);
    Chip* bubble = create(same, cell);
    if (!bubble) return;
    bubble->jump(target->transform().position());
    bubble->isBubble(true);
    bubble->bubbleCreatedTime(engine::Clocks::Now());
    // An ad bubble needs rewarded ads, which the board does not offer yet: every bubble is bought with gems.
    bubble->isBubbleAd(false);
    s().lastBubbleType = kind->type;
}

void Chip::updateBubbleView() {
    if (!isBubble()) return;
    if (bubbleIcon) bubbleIcon->SetActive(!isBubbleAd());
    if (bubbleAdIcon) bubbleAdIcon->SetActive(isBubbleAd());
    currentBubbleTimerCoroutine.stop();
    if (gameObject()->activeInHierarchy()) currentBubbleTimerCoroutine = StartCoroutine(bubbleTimerCoroutine());
}

engine::Routine Chip::bubbleTimerCoroutine() {
    for (;;) {
        bubbleSecondsLeft = 60.0 - (engine::Clocks::Now() - bubbleCreatedTime()).TotalSeconds();
        if (bubbleSecondsLeft <= 0) break;
        if (instance() == this)
            if (auto* bar = GameUI::instance()) bar->updateView();
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
    co_await engine::NextFrame();
    currentBubbleTimerCoroutine = {};
    // the bubble bursts into a coin in its own cell
    if (Item* coin = ItemsController::GetItemByID("Coin_3")) {
        if (Chip* left = create(coin, cellId())) {
            FieldController::searchHint(left, true, false);
            left->jump(left->transform().position());
        }
    }
    remove();
}

void Chip::bubbleBreak() {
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

// ---- boxes next to a merge become webs ----

void Chip::webNeighbours(int cell) {
    const int width = FieldController::widthField() > 0 ? FieldController::widthField() : 7;
    std::vector<engine::Ref<Chip>> chips = ItemsController::chips();  // refreshing may reorder the list
    for (const auto& ref : chips) {
        Chip* chip = ref.get();
        if (!chip || !chip->gameObject()->activeInHierarchy() || !chip->inField() || chip->trash() != 2) continue;
        const int c = chip->cellId();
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
