/*
 * Builds the ladder of level rows and the bundle pictures, and plays the step from the highlighted
 * goal to the level reached. Awake builds first; OnEnable rebuilds when the pass's rewards differ
 * from those the rows were made with, then starts the scroll and level coroutines. The shared
 * activeLevel outlives the window: levelAnimation starts from it and then moves it to the next
 * goal, so a showing without a new level at most scrolls. A row's child index is its level, which
 * the row lookup, the scroll position and the animation all rely on.
 */
#include "game/offers/GoldenPassPopup.h"

#include <algorithm>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/core/L.h"
#include "game/core/Timer.h"
#include "game/core/Tools.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/offers/GoldenPass.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/GoldenPassReward.h"
#include "game/offers/GoldenPassRewardItem.h"
#include "game/offers/GoldenPassRewardLevel.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/UIController.h"

namespace {
void show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

int passLevel() {
    return GoldenPassController::level();
}

// MaxLv gives -1 while it is unknown; held at 0 here, it still yields a ladder of one row and no
// negative level to compare with.
int lastLevel() {
    return std::max(GoldenPassController::MaxLv(), 0);
}
}  // namespace

int GoldenPassPopup::activeLevel() {
    return s().activeLevel;
}

void GoldenPassPopup::activeLevel(int value) {
    s().activeLevel = value;
}

GoldenPassPopup* GoldenPassPopup::instance() {
    return s().instance.get();
}

void GoldenPassPopup::Awake() {
    s().instance = this;
    build();
}

void GoldenPassPopup::OnDestroy() {
    // A window destroyed after another has registered itself must not clear the other's entry.
    if (s().instance.get() == this) s().instance = nullptr;
}

// Rows 0 to the last level, each binding its slots to the current pass's rewards.
void GoldenPassPopup::build() {
    if (!content || !rewardLevelPrefab) return;
    built_ = true;
    // The list of reward pointers is kept so that OnEnable can tell whether the rows still belong
    // to the current pass.
    builtFor_ = GoldenPass::rewards_();
    // Inclusive, as level 0 has a row too: a last level of 30 makes 31 rows, numbered 0 to 30.
    for (int i = 0; i <= lastLevel(); ++i) {
        engine::GameObject* row = engine::Instantiate(rewardLevelPrefab.get(), content.get());
        row->setName("Level" + std::to_string(i));
        row->SetActive(true);
    }
    Tools::changeVerticalContentHeight(content.get(), 0);
    buildBundle();
    Tools::changeVerticalContentHeight(contentAll.get(), 40);
    show(fbClaimedIcon.get(), GoldenPassController::fullBundleClaimed());
    // The lock's parent goes as a whole with the claim, while levelAnimation hides just the icon
    // inside it.
    if (fbLockIcon) show(fbLockIcon->parent(), !GoldenPassController::fullBundleClaimed());
}

// One picture with its count per bundle line.
void GoldenPassPopup::buildBundle() {
    if (!fbItemsTr || !fbItemTemplate) return;
    // Emptied first because build runs again for another event's pass, and the pictures must match
    // its bundle line by line.
    for (int i = static_cast<int>(fbItemsTr->childCount()) - 1; i >= 0; --i)
        engine::DestroyImmediate(fbItemsTr->child(i));
    const GoldenPass* pass = GoldenPassController::goldenPass();
    if (!pass) return;
    for (const OfferItem& line : pass->fullBundleRewards) {
        engine::GameObject* slot = engine::Instantiate(fbItemTemplate.get(), fbItemsTr.get());
        slot->SetActive(true);
        if (auto* picture = slot->GetComponentInChildren<engine::Image>())
            picture->sprite = line.item ? line.item->sprite() : line.currencySprite;
        if (auto* count = slot->GetComponentInChildren<engine::Text>())
            count->text = "x" + std::to_string(line.count);
    }
}

int GoldenPassPopup::rowCount() const {
    return content ? static_cast<int>(content->childCount()) : 0;
}

GoldenPassRewardLevel* GoldenPassPopup::row(int level) const {
    // Null outside the ladder lets callers ask for the row before the first, or for one that is
    // not built, without checking the range themselves.
    if (!content || level < 0 || level >= rowCount()) return nullptr;
    return content->child(level)->GetComponent<GoldenPassRewardLevel>();
}

// The content's y that puts the row above `level` at the viewport's top.
float GoldenPassPopup::rowPosition(int level) const {
    const GoldenPassRewardLevel* above = row(level - 1);
    if (!above) return 0;
    const auto& t = above->transform();
    // With a centred pivot this is the row's top edge as a distance down the content: a row 200
    // high with its centre at -300 gives -100 + 300 = 200. Level 0 has no row above it and stays
    // at 0.
    float y = -0.5f * t.sizeDelta.y - t.localPosition().y + kRowTop;
    // This depends on the pass level reached, not on the level passed in: the 200 above becomes
    // 500 once the pass is at its last level.
    if (passLevel() == lastLevel()) y += kBundleRise;
    return y;
}

void GoldenPassPopup::OnEnable() {
    if (!built_ || builtFor_ != GoldenPass::rewards_()) {
        // another event's pass: its own rows, from its first level
        if (content)
            for (int i = static_cast<int>(content->childCount()) - 1; i >= 0; --i)
                engine::DestroyImmediate(content->child(i));
        // A new ladder gets the short delays of a first run again.
        animInited = false;
        build();
    }
    // Already at the threshold, so the next Update writes the time left at once rather than a
    // second later.
    timer = 1;
    refreshHeader();
    if (activeLevel() > 1) StartCoroutine(positionContent());
    // The animation needs a goal that has been reached and that is still short of the last level.
    // With goal 3, pass level 5 starts it and pass level 2 does not.
    if (passLevel() >= activeLevel() && activeLevel() < lastLevel()) StartCoroutine(levelAnimation());
    if (GoldenPassController::isBought()) show(fbInactiveBg.get(), false);
    show(fbClaimButton.get(), !GoldenPassController::fullBundleClaimed());
}

void GoldenPassPopup::refreshHeader() {
    // the level the stars climb to and the stars towards it, as every golden-star counter shows them
    const Currency::GoldenStarsStep step = Currency::goldenStarsStep(Currency::GetValue(ItemType::GoldenStar));
    if (levelText) levelText->text = step.level;
    if (starsText) starsText->text = GoldenPassController::goldenPass() && step.pass ? step.stars : "";
    const bool bought = GoldenPassController::isBought();
    show(buyButton.get(), !bought);
    show(boughtMark.get(), bought);
}

engine::Routine GoldenPassPopup::positionContent() {
    // rowPosition reads the rows' sizes and positions, so freshly built rows get a frame to be
    // laid out first.
    co_await engine::NextFrame();
    if (contentAll) contentAll->transform().anchoredPosition = {0, rowPosition(activeLevel())};
}

engine::Routine GoldenPassPopup::levelAnimation() {
    // Both ends are taken before activeLevel moves on below. From goal 3 to pass level 5, rows 3,
    // 4 and 5 are filled.
    const int from = activeLevel();
    const int to = passLevel();
    if (auto* r = row(from)) r->deactivate(1);
    for (int i = from; i <= to; ++i)
        if (auto* r = row(i)) r->fillLevel(2);
    // Rewards without a slot have no rewardItem and are passed over; claimButtonAnim itself leaves
    // buttons alone that are already showing.
    for (GoldenPassReward* reward : GoldenPass::rewards_())
        if (reward && reward->rewardItem && reward->availableClaim()) reward->rewardItem->claimButtonAnim(2);
    if (progressLevel) {
        progressLevel->transform().localScale = {0.8f, 0.8f, 0.8f};
        engine::Tween::Scale(progressLevel.get(), 1.0f, 1.0f).SetEase(engine::Ease::OutBounce);
    }
    if (progressLevelPS) {
        // the sparkle over the badge: shown and faded out with the bounce
        progressLevelPS->SetActive(true);
        progressLevelPS->transform().localScale = {0.6f, 0.6f, 0.6f};
        // The callback holds its own Ref and tests it, since the object may be gone when the tween
        // ends.
        engine::Ref<engine::GameObject> sparkle = progressLevelPS;
        engine::Tween::Scale(progressLevelPS.get(), 1.4f, 1.0f).OnComplete([sparkle] {
            if (sparkle) sparkle->SetActive(false);
        });
    }
    for (const auto& counter : Currency::currenciesList())
        if (counter) counter->updateView();
    co_await engine::NextFrame();

    // The next goal, held at the last level: with a last level of 10, pass level 5 gives 6 and
    // pass level 10 gives 10. It has to be set before the scroll and the activation below, which
    // both read it.
    activeLevel(std::min(passLevel() + 1, lastLevel()));
    float scrollDelay = 2, activationDelay = 3;
    // The first run on a ladder moves on almost at once. Later runs hold the scroll for 2 seconds,
    // so that it starts together with the claim buttons' growth, and the new goal's activation for
    // 3.
    if (!animInited) {
        const auto& rewards = GoldenPass::rewards_();
        if (!rewards.empty() && rewards.front() && rewards.front()->rewardItem &&
            rewards.front()->availableClaim())
            rewards.front()->rewardItem->claimButtonAnim(0);
        scrollDelay = 0.2f;
        activationDelay = 0.3f;
    }
    if (contentAll)
        engine::Tween::AnchorPosY(contentAll.get(), rowPosition(activeLevel()), 1).SetDelay(scrollDelay);
    if (auto* r = row(activeLevel())) r->activate(activationDelay);
    animInited = true;
    if (activeLevel() == lastLevel()) show(fbLockIcon.get(), false);
}

void GoldenPassPopup::Update() {
    timer += engine::Time::deltaTime();
    if (timer < 1) return;
    // The overshoot is dropped, so refreshes come a second or slightly more apart.
    timer = 0;
    updateTimer();
}

void GoldenPassPopup::updateTimer() {
    if (!timerText) return;
    EventController* events = EventController::instance();
    Timer* countdown = events ? events->timer.get() : nullptr;
    // Without an event or its countdown a default time span is written, so no stale time stays on
    // screen.
    timerText->text = Tools::getTimeStr(countdown ? countdown->timer : engine::TimeSpan());
}

void GoldenPassPopup::hidePopup() {
    UIController::hidePopup("GoldenPassPopup");
}

void GoldenPassPopup::claimFullBundle() {
    if (GoldenPassController::fullBundleClaimed() || !GoldenPassController::isBought()) return;
    if (passLevel() < lastLevel()) {
        if (!fbLevelsLeftText) return;
        engine::Text* hint = fbLevelsLeftText.get();
        // At pass level 7 with a last level of 10 the hint counts 3.
        hint->text = std::to_string(lastLevel() - passLevel()) + " " + L::s("levels left");
        // Both targets are cleared because the fade runs on the text and the rise on its object.
        // Left running, the fade of an earlier tap would hide the new hint too soon.
        engine::Tween::KillAll(hint);
        engine::Tween::KillAll(hint->gameObject());
        // An earlier showing leaves the text transparent and raised, so opacity and position start
        // over.
        auto c = hint->color;
        c.a = 1;
        hint->color = c;
        hint->transform().setLocalPosition({0, -100, 0});
        hint->gameObject()->SetActive(true);
        engine::Ref<engine::GameObject> go = hint->gameObject();
        engine::Tween::Fade(hint, 0.0f, 1.0f).SetDelay(1).OnComplete([go] {
            if (go) go->SetActive(false);
        });
        // The rise takes as long as the fade's delay and duration together, so the hint disappears
        // just as it stops.
        engine::Tween::LocalMoveY(hint->gameObject(), 275, 2);
        return;
    }
    const GoldenPass* pass = GoldenPassController::goldenPass();
    // Tested before the flag is set, so a missing pass does not use up the claim.
    if (!pass) return;
    // claimed first, in the same frame as the grants: a second tap or a restart pays nothing more
    GoldenPassController::setFullBundleClaimed(true);
    // Counts bundle lines, which buildBundle turned into pictures in the same order, so each grant
    // flies from its own picture. The index is held to the last picture: a fourth line with three
    // pictures uses index 2. With no pictures the window itself is the source.
    int slot = 0;
    const int slots = fbItemsTr ? static_cast<int>(fbItemsTr->childCount()) : 0;
    for (const OfferItem& line : pass->fullBundleRewards) {
        if (line.item) {
            // Items come as one chip per unit, so a count of 3 makes three chips and 0 makes none;
            // a currency line is added as one sum.
            for (int i = 0; i < line.count; ++i) {
                engine::GameObject* from =
                    slots > 0 ? fbItemsTr->child(std::min(slot, slots - 1)) : gameObject();
                Chip::createAndClaimChip(line.item, from, {0, 0, 0}, 0, true);
            }
        } else {
            Currency::Add(line.currencyType, line.count, "FullBundle", true);
        }
        ++slot;
    }
    AnalyticsController::sendEvent("ClaimFullBundle");
    show(fbClaimedIcon.get(), true);
    if (fbLockIcon) show(fbLockIcon->parent(), false);
    show(fbClaimButton.get(), false);
}
