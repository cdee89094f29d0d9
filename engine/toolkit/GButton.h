#pragma once
#include <string>

#include "engine/toolkit/GComponent.h"

namespace engine {

// A component that takes taps: its title shows in its child "title" and its icon in its child "icon"
// when it has them. A check button turns selected on and off with each click, before its listeners
// run; its controller "button", when it has one, shows the page "down" while selected, else "up".
class GButton : public GComponent {
public:
    enum class Mode { Common, Check };

    std::string title() const { return title_; }
    void setTitle(const std::string& value);
    std::string text() const override { return title_; }
    void setText(const std::string& value) override { setTitle(value); }
    std::string icon() const override { return icon_; }
    void setIcon(const std::string& value) override;

    bool selected() const { return selected_; }
    void setSelected(bool value);
    Mode mode = Mode::Common;

    // Called by the tap routing before the click listeners.
    void handleClick();

protected:
    friend class GObject;
    GButton() { opaque = true; }

private:
    std::string title_, icon_;
    bool selected_ = false;
};

}  // namespace engine
