#pragma once
#include <map>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

// One row of the developer panel: an A/B user group with the value chosen for it, cycled by its button
// and kept when the game is started again from the panel. The rows are siblings; the first fills them
// from the analytics controller's groups. A row named "FromMAI" is the switch of the MAI flag instead.
class DebuggingUI : public engine::Behaviour {
public:
    // The chosen value of every group, shared by all rows.
    static std::map<std::string, int>& groups();
    // A restart from the panel is on its way; the next row that starts clears it.
    static bool& reload();

    // Editor-set.
    std::string titleForSave;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Toggle> toggle;  // the "FromMAI" row's switch
    int minValue = 0;
    int maxValue = 1;

    int value = 0;

    void Start() override;

    // The next value of the group (after the last, the first), shown and stored.
    void addingGroup();
    // Starts the game over from the boot scene with the chosen groups stored.
    void reloadGame();
    // The same after every stored setting was erased.
    void deleteReloadGame();
    void changeMusic(int id);
    void fromMAI(bool flag);

private:
    void showValue();

    struct State {
        std::map<std::string, int> groups;
        bool reload = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
