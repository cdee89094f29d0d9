/*
 * Builds a pass row once from its sibling index, then lets the window animate it. Awake writes the
 * level label, adds second slots where a track has two or more rewards, and stretches the row for
 * them. activate, deactivate and fillLevel start tweens and return at once, so the caller staggers
 * rows through delay.
 */
#include "game/offers/GoldenPassRewardLevel.h"

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/tween/Tween.h"
#include "game/offers/GoldenPass.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/GoldenPassReward.h"

namespace {
constexpr float kLineOut = 1500;  // the highlight lines wait off the row's sides

int rewardsOn(int level, bool free) {
    int n = 0;
    for (const GoldenPassReward* r : GoldenPass::rewards_())
        if (r && r->level == level && r->free == free) ++n;
    return n;
}

// A group shows two slots at most: its first one is the template of the second.
bool secondSlot(engine::GameObject* group) {
    // An empty group has no template to copy, and one with two or more children is already full.
    if (!group || group->childCount() == 0 || group->childCount() > 1) return false;
    engine::Instantiate(group->child(0), group);
    return true;
}

void moveX(engine::GameObject* go, float x, float seconds, float delay) {
    if (!go) return;
    engine::Tween::LocalMoveX(go, x, seconds).SetDelay(delay);
}
}  // namespace

int GoldenPassRewardLevel::level() const {
    return transform().GetSiblingIndex();
}

void GoldenPassRewardLevel::Awake() {
    if (built_) return;
    built_ = true;
    const int lvl = level();
    if (levelText) {
        levelText->text = std::to_string(lvl);
        levelText->gameObject()->SetActive(lvl != 0);
    }
    bool grown = false;
    if (rewardsOn(lvl, true) > 1) grown = secondSlot(freeGroup.get()) || grown;
    // secondSlot stands before the || so that the paid group still gets its slot when the free one
    // has grown. The height is added once even if both grow.
    if (rewardsOn(lvl, false) > 1) grown = secondSlot(paidGroup.get()) || grown;
    if (grown) transform().sizeDelta.y += kExtraHeight;
    // Rows already reached get their bar in 0.01 seconds, while fillLevel takes a full second for
    // one reached on screen.
    if (GoldenPassController::level() >= lvl && levelBgFill)
        engine::Tween::Fill(levelBgFill.get(), 1.0f, 0.01f);
}

void GoldenPassRewardLevel::activate(float delay) {
    for (auto* line : {lineActive1.get(), lineActive2.get()})
        if (line) line->SetActive(true);
    if (lineActive1) {
        // The offset counts from the line's present x, so a line resting at 0 jumps to -1500 and
        // then slides back to 0.
        auto p = lineActive1->transform().localPosition();
        lineActive1->transform().setLocalPosition({p.x - kLineOut, p.y, p.z});
    }
    if (lineActive2) {
        auto p = lineActive2->transform().localPosition();
        lineActive2->transform().setLocalPosition({p.x + kLineOut, p.y, p.z});
    }
    if (bgActive) {
        bgActive->gameObject()->SetActive(true);
        // Alpha drops to 0 before the tween is set, so the background stays invisible during the
        // delay.
        auto c = bgActive->color;
        c.a = 0;
        bgActive->color = c;
        engine::Tween::Fade(bgActive.get(), 1.0f, 1.0f).SetDelay(delay);
    }
    moveX(lineActive1.get(), 0, 1, delay);
    moveX(lineActive2.get(), 0, 1, delay);
}

void GoldenPassRewardLevel::deactivate(float delay) {
    moveX(lineActive1.get(), -kLineOut, 1, delay);
    moveX(lineActive2.get(), kLineOut, 1, delay);
    if (bgActive) engine::Tween::Fade(bgActive.get(), 0.0f, 1.0f).SetDelay(delay);
}

void GoldenPassRewardLevel::fillLevel(float delay) {
    if (levelBgFill) engine::Tween::Fill(levelBgFill.get(), 1.0f, 1.0f).SetDelay(delay);
}
