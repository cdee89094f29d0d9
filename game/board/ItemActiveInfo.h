#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class Item;

// One level of a chain in the item information popups: its picture and level, the current item
// marked, and the coin or gem badge of a discovery reward still waiting, which a tap pays.
class ItemActiveInfo : public engine::Behaviour {
public:
    ItemActiveInfo() = default;
    // A copy takes the editor values, not the tap or the pulse of the cell it copies.
    ItemActiveInfo(const ItemActiveInfo& o)
        : engine::Behaviour(o), Btn(o.Btn), Bg1(o.Bg1), Icon(o.Icon), LevelText(o.LevelText),
          CoinImage(o.CoinImage), GemImage(o.GemImage), RewardText(o.RewardText), RewardIcon(o.RewardIcon) {}

    // Editor-set.
    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::GameObject> Bg1;  // marks the item the popup is about
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::GameObject> CoinImage;
    engine::Ref<engine::GameObject> GemImage;
    engine::Ref<engine::Text> RewardText;
    engine::Ref<engine::GameObject> RewardIcon;

    engine::TweenHandle rewardIconTween;

    void ShowView(Item* item, bool isActive, const Item* cur);
    Item* item() const { return item_; }

    void OnDisable() override;

private:
    void rewardClick();
    void clearReward();
    void stopPulse();

    Item* item_ = nullptr;
    engine::Subscription click_;
};
