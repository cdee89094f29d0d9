/*
 * Fills the achievements screen each time it is enabled: it listens to every achievement for level
 * gains, writes the star total, then takes a pooled row for each one. A level gain while the
 * screen is open makes this class redraw the counter alone, so the rows keep their places until
 * the next enable.
 */
#include "game/liveops/AchievementsGroup.h"

#include <algorithm>

#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "game/liveops/AchievementExtensions.h"
#include "game/liveops/AchievementsManager.h"
#include "game/liveops/AchievementsManagerExtensions.h"

using engine::GameObject;
using namespace Achievements;

int AchievementsGroup::Compare(const IAchievement* item1, const IAchievement* item2) {
    const bool a = item1 && AchievementExtensions::GetStatus(*item1) == AchievementStatus::CanClaim;
    const bool b = item2 && AchievementExtensions::GetStatus(*item2) == AchievementStatus::CanClaim;
    if (a == b) return 0;
    return a ? -1 : 1;
}

void AchievementsGroup::OnEnable() {
    // Old handles go first, so an earlier enable leaves no second subscription behind.
    _starEarned.subs.clear();
    for (const auto& a : AchievementsManager::Instance().Achievements())
        _starEarned.subs.push_back(a->LevelIncreased().Subscribe([this](IAchievement*) { RefreshStars(); }));
    RefreshStars();
    RefreshViews();
}

void AchievementsGroup::OnDisable() { _starEarned.subs.clear(); }

void AchievementsGroup::RefreshStars() {
    if (_starsCounterText)
        _starsCounterText->text = std::to_string(AchievementsManagerExtensions::GetClaimedCount(AchievementsManager::Instance()));
}

void AchievementsGroup::RefreshViews() {
    AchievementProvider* pool = _itemProvider.get();
    if (!pool) return;
    pool->Release();
    std::vector<IAchievement*> order;
    for (const auto& a : AchievementsManager::Instance().Achievements()) order.push_back(a.get());
    // Compare gives 0 for a pair in like state, and the stable sort then keeps registry order:
    // with only B and D claimable, A B C D becomes B D A C.
    std::stable_sort(order.begin(), order.end(),
                     [](const IAchievement* x, const IAchievement* y) { return Compare(x, y) < 0; });
    for (IAchievement* a : order)
        if (AchievementView* row = pool->GetElement()) row->Setup(a);
    // the list scrolls over as many rows as there are
    if (GameObject* content = pool->_container.get())
        if (auto* layout = content->GetComponent<engine::LayoutGroup>())
            content->transform().sizeDelta.y = layout->preferredSize(1);
}
