#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/IParametricWindow.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace Tournaments {

// What the edit-name popup hands the typed name to.
class EditNameParameters {
public:
    EditNameParameters() = default;
    explicit EditNameParameters(std::function<void(const std::string&)> handler) : EditHandler(std::move(handler)) {}
    std::function<void(const std::string&)> EditHandler;
};

// A field for the player's name in the tournaments.
class EditNamePopup : public engine::Behaviour, public IParametricWindow<EditNameParameters> {
public:
    // Editor-set.
    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::Button> _confirmButton;
    std::vector<engine::Ref<engine::Button>> _cancelButtons;

    void Awake() override;
    void Setup(EditNameParameters data) override;
    void Confirm();

private:
    EditNameParameters _data;
};

}  // namespace Tournaments
