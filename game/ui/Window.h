#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/core/TypeName.h"
#include "game/ui/IParametricWindow.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

// Typed access to the popup registered under the class name of TWindow: Show sets the popup's
// IParametricWindow<T> component up from the data, then opens the popup. One object per pair of types
// and run, made on first use.
template <class T, class TWindow>
class Window {
public:
    static Window& Instance() {
        auto& slot = engine::App::statics<State>().instance;
        if (!slot) slot.reset(new Window());
        return *slot;
    }

    void Show(T data) {
        IParametricWindow<T>* logic = this->logic();
        if (!logic) {
            if (_popup) engine::Log::Error(typeShortName<TWindow>() + " has no window component to set up");
            return;
        }
        logic->Setup(std::move(data));
        _popup->showPopup();
    }
    void Hide() {
        if (resolve()) _popup->hidePopup();
    }
    bool IsVisible() { return resolve() && _popup->gameObject()->activeInHierarchy(); }

private:
    Window() { resolve(); }

    // The popup found on first use is kept; once its object is gone (the main scene was loaded again)
    // the popup now registered under the name takes its place.
    bool resolve() {
        if (_popup) return true;
        _popup = UIController::popups()[typeShortName<TWindow>()];
        _logic = _popup ? dynamic_cast<engine::Component*>(_popup->gameObject()->GetComponent<IParametricWindow<T>>())
                        : nullptr;
        return static_cast<bool>(_popup);
    }
    IParametricWindow<T>* logic() {
        if (!resolve()) return nullptr;
        return dynamic_cast<IParametricWindow<T>*>(_logic.get());
    }

    engine::Ref<Popup> _popup;
    engine::Ref<engine::Component> _logic;  // the IParametricWindow<T> on the popup's object

    struct State {
        std::unique_ptr<Window> instance;
    };
};
