#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class GoldenPassReward;

// The picture of one pass reward, a template per reward kind (GoldenPassController::rewardsPrefabs):
// the kind's picture, or the item's for an item, with its count and, for infinite energy, its minutes.
// The template decides which of the two texts shows.
class GoldenPassRewardIcon : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> countText, minutesText;

    void init(GoldenPassReward* reward);
    // A filled copy of the template of the reward's kind, shown at the middle of parent; none (and an
    // error) without a template for that kind.
    static engine::GameObject* create(GoldenPassReward* reward, engine::GameObject* parent);
};
