/*
 * Keeps a button's title, icon and selected state in its own fields and copies them to the named
 * parts that exist, so the getters work without those parts.
 */
#include "engine/toolkit/GButton.h"

namespace engine {

void GButton::setTitle(const std::string& value) {
    title_ = value;
    if (GObject* t = GetChild("title")) t->setText(value);
}

void GButton::setIcon(const std::string& value) {
    icon_ = value;
    if (GObject* i = GetChild("icon")) i->setIcon(value);
}

void GButton::setSelected(bool value) {
    selected_ = value;
    if (Controller* c = GetController("button")) {
        int page = c->GetPageIndex(value ? "down" : "up");
        // The page is looked up first because setSelectedIndex warns about -1.
        if (page >= 0) c->setSelectedIndex(page);
    }
}

void GButton::handleClick() {
    if (mode == Mode::Check) setSelected(!selected_);
}

}  // namespace engine
