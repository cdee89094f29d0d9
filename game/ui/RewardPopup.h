#pragma once
#include <string>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The canvas popup "RewardPopup" that the shop shows after a purchase: the amount won and its picture.
// It grants nothing; the opener adds the reward, sets the inputs below and opens the popup by name.
// The inputs keep their last values between openings, so an opener sets every one it needs (one that
// passes only `icon` clears `iconGO`). The popup refreshes itself each time it is shown.
class RewardPopup : public engine::Behaviour {
public:
    // The picture when no object is given.
    static std::string& icon();
    // An object (usually the icon of the shop entry just bought) copied into the popup as the picture;
    // it takes precedence over icon.
    static engine::Ref<engine::GameObject>& iconGO();
    static int& count();
    // Text key of the title; empty unless an opener sets it.
    static std::string& title();

    // Editor-set.
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::GameObject> imageTr;  // where the copied icon goes
    engine::Ref<engine::Text> titleText;

    void OnEnable() override;

private:
    void updateView();

    struct State {
        std::string icon;
        engine::Ref<engine::GameObject> iconGO;
        int count = 0;
        std::string title;
    };
    static State& s() { return engine::App::statics<State>(); }
};
