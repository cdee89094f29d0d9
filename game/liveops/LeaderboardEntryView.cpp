/*
 * Fills one row of the ranking from an Entry and keeps the row's name current. Setup stores the
 * entry, draws it through UpdateView and, for a player who can be renamed, subscribes to the
 * player's change event so that a rename redraws the row. OnDisable drops both the entry and the
 * subscription, so a row that was switched off needs a new Setup before it can draw or answer
 * clicks.
 */
#include "game/liveops/LeaderboardEntryView.h"

#include <algorithm>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "game/board/ItemExtensions.h"
#include "game/board/ItemView.h"
#include "game/core/L.h"
#include "game/liveops/PlayerData.h"
#include "game/liveops/TournamentsController.h"

namespace Tournaments {

// Copies only the editor-set references; _entry and changed_ start empty, so a cloned row does not
// follow the source row's player.
LeaderboardEntryView::LeaderboardEntryView(const LeaderboardEntryView& o)
    : Behaviour(o),
      _background(o._background),
      _placeText(o._placeText),
      _scoreText(o._scoreText),
      _nameText(o._nameText),
      _editButton(o._editButton),
      _rewardView(o._rewardView),
      _rewardInfoButton(o._rewardInfoButton),
      _placeBackgrounds(o._placeBackgrounds),
      _avatars(o._avatars),
      _styles(o._styles) {}

std::string LeaderboardEntryView::ShownName(const std::string& name) {
    // The default name is tested first, so it needs no look at the controller's bot list.
    if (name == TournamentsController::DefaultUserName) return L::s(name);
    const auto& bots = TournamentsController::Instance()->Config().BotNames();
    return std::find(bots.begin(), bots.end(), name) != bots.end() ? L::s(name) : name;
}

void LeaderboardEntryView::Setup(const Entry& entry) {
    changed_.reset();  // a pooled row set up again drops what it followed
    _entry = entry;
    UpdateView();
    if (_editButton) _editButton->gameObject()->SetActive(false);
    if (entry.Player && entry.Player->EditMethod) {
        // The event can fire after the row is destroyed, so the callback holds a Ref and tests it
        // first.
        engine::Ref<LeaderboardEntryView> self = this;
        changed_ = entry.Player->Changed.Subscribe([self] {
            if (self) self->UpdateView();
        });
    }
}

void LeaderboardEntryView::UpdateView() {
    if (!_entry || !_entry->Player) return;
    const PlayerData& player = *_entry->Player;
    if (_placeText) _placeText->text = std::to_string(_entry->Position);
    if (_scoreText) _scoreText->text = std::to_string(player.Score);
    if (_nameText) _nameText->text = ShownName(player.Name());

    const OfferItem* first = _entry->Rewards && !_entry->Rewards->empty() ? &_entry->Rewards->front() : nullptr;
    if (ItemView* view = _rewardView.get()) {
        view->gameObject()->SetActive(first != nullptr);
        if (first) view->Setup(*first);
    }
    // The first reward line can exist without an item; then the reward is shown but the info
    // button is hidden.
    if (_rewardInfoButton) _rewardInfoButton->gameObject()->SetActive(first && first->item);

    for (const IndexedIcon& icon : _placeBackgrounds) icon.Enable(_entry->Position);
    for (const IndexedIcon& icon : _avatars) icon.Enable(player.AvatarId);

    if (_styles.empty()) return;
    // With a single style in the list, front and back are the same and all rows look alike.
    const Style& style = player.IsMine ? _styles.back() : _styles.front();
    if (_background) _background->sprite = style.Background();
    for (engine::Text* text : {_scoreText.get(), _nameText.get()})
        if (text) text->color = style.TextColor();
}

void LeaderboardEntryView::EditClick() {
    if (_entry && _entry->Player && _entry->Player->EditMethod) _entry->Player->EditMethod();
}

void LeaderboardEntryView::RewardInfoClick() {
    if (!_entry || !_entry->Rewards || _entry->Rewards->empty()) return;
    if (Item* item = _entry->Rewards->front().item) ItemExtensions::ShowInfo(item);
}

void LeaderboardEntryView::OnDisable() {
    changed_.reset();
    _entry.reset();
}

}  // namespace Tournaments
