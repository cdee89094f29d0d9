/*
 * Fills one panel of the finished popup from a reward model: the place goes into the subheader and
 * the rewards are spread over the item views, with unneeded views hidden. The close buttons only
 * raise Accepted; paying and closing are left to its subscribers. RewardsSpawn gives them the
 * starting point for the flying pieces.
 */
#include "game/liveops/TournamentFinishedPanel.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "game/board/ItemView.h"
#include "game/core/Debuger.h"
#include "game/core/L.h"
#include "game/core/TextUtil.h"
#include "game/ui/UIController.h"

namespace Tournaments {

void TournamentFinishedPanel::Awake() {
    for (auto& button : _closeButtons)
        if (button) button->onClick.Bind(this, [](TournamentFinishedPanel& p) { p.Accepted.Invoke(&p); });
}

std::string TournamentFinishedPanel::SubheaderText(int place, int maxPlace) {
    if (place == 1) return L::s(FirstPlaceText);
    const std::string format = L::s(PlaceText);
    std::string text = TextUtil::Format(format, place, maxPlace);
    // The format is whatever L::s returned for the text, so it is logged to show which wording
    // failed.
    if (text.empty()) Debuger::LogError("the finished popup's subheader does not build from \"" + format + "\"");
    return text;
}

void TournamentFinishedPanel::Setup(const IRewardModel& data) {
    if (_subheader) _subheader->text = SubheaderText(data.Data().Place(), data.Data().MaxPlace());
    const std::vector<OfferItem>* rewards = data.Rewards();
    // A place without rewards gives a null list, which counts as zero lines and hides every reward
    // view.
    const std::size_t lines = rewards ? rewards->size() : 0;
    if (ItemView* view = _rewardView.get()) {
        view->gameObject()->SetActive(lines > 0);
        if (lines > 0) view->Setup(rewards->front());
    }
    for (std::size_t i = 0; i < _moreRewardViews.size(); ++i) {
        ItemView* view = _moreRewardViews[i].get();
        if (!view) continue;
        // View i shows reward i + 1, as reward 0 belongs to _rewardView. With three rewards views
        // 0 and 1 are shown and view 2 is hidden.
        const bool shown = i + 1 < lines;
        view->gameObject()->SetActive(shown);
        if (shown) view->Setup((*rewards)[i + 1]);
    }
}

engine::Transform* TournamentFinishedPanel::RewardsSpawn() const {
    if (ItemView* view = _rewardView.get()) return &view->transform();
    UIController* ui = UIController::instance();
    engine::GameObject* layer = ui && ui->splash ? ui->splash->gameObject()->parent() : nullptr;
    return layer ? &layer->transform() : nullptr;
}

}  // namespace Tournaments
