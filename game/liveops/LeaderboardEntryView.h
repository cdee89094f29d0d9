#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/liveops/Leaderboard.h"
#include "game/ui/ElementsProvider.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class ItemView;

namespace Tournaments {

// One row of the leaderboard: place, avatar, name, score and the first reward of the place.
class LeaderboardEntryView : public engine::Behaviour {
public:
    // An object shown exactly for one index (a place's medal, an avatar).
    struct IndexedIcon {
        int _index = 0;
        engine::Ref<engine::GameObject> _field;
        void Enable(int index) const {
            if (_field) _field->SetActive(index == _index);
        }
    };
    // A row's look: the background picture and the colour of its texts.
    struct Style {
        std::string _background;
        engine::Color _textColor;
        const std::string& Background() const { return _background; }
        engine::Color TextColor() const { return _textColor; }
    };

    LeaderboardEntryView() = default;
    // A copy is a fresh row: it shows nothing until set up.
    LeaderboardEntryView(const LeaderboardEntryView& o);

    // Editor-set.
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Text> _placeText, _scoreText, _nameText;
    engine::Ref<engine::Button> _editButton;
    engine::Ref<ItemView> _rewardView;
    engine::Ref<engine::Button> _rewardInfoButton;
    std::vector<IndexedIcon> _placeBackgrounds, _avatars;
    std::vector<Style> _styles;  // the first for the bots' rows, the last for the player's

    void Setup(const Entry& entry);
    void UpdateView();
    const std::optional<Entry>& entry() const { return _entry; }

    // The edit button: the row player's rename.
    void EditClick();
    // The reward's info button: the first reward line's item.
    void RewardInfoClick();

    void OnDisable() override;

    // A name as a row shows it: the bots' names and the default name are texts of the game, shown in the
    // player's language; a name the player typed shows as typed.
    static std::string ShownName(const std::string& name);

private:
    std::optional<Entry> _entry;
    engine::Subscription changed_;
};

class EntryProvider : public ElementsProvider<LeaderboardEntryView> {};

}  // namespace Tournaments
