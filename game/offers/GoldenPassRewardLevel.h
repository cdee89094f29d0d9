#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One level row of the golden pass window: its level is its place under the rows' parent. It shows
// the level, the bar of the levels reached, a free and a paid group of reward slots (two at most each:
// the row grows when a track has two rewards on its level) and the highlight of the next level.
class GoldenPassRewardLevel : public engine::Behaviour {
public:
    static constexpr float kExtraHeight = 250;  // a second slot in a group

    // Set in the template.
    engine::Ref<engine::Image> bgActive;
    engine::Ref<engine::GameObject> lineActive1, lineActive2;
    engine::Ref<engine::GameObject> freeGroup, paidGroup;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> levelBgFill;

    int level() const;

    void Awake() override;

    // The highlight comes in: the lines slide in from the sides and the background fades in.
    void activate(float delay);
    // The highlight goes: the lines slide out to the sides and the background fades out.
    void deactivate(float delay);
    // The bar of the levels reached fills.
    void fillLevel(float delay);

private:
    bool built_ = false;
};
