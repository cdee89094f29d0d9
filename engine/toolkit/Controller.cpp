/*
 * Keeps one selected page out of a list fixed at construction and tells listeners when it changes.
 * Selecting by name looks up the index and goes on through the index setter, so both routes share
 * one range check, one change test and one event.
 */
#include "engine/toolkit/Controller.h"

#include "engine/core/Log.h"
#include "engine/toolkit/GComponent.h"

namespace engine {

Controller::Controller(GComponent* owner, std::string name, std::vector<std::string> pages, int selected)
    : owner_(owner), name_(std::move(name)), pages_(std::move(pages)) {
    // Without pages the index stays at -1. A start outside the pages falls back to 0: two pages
    // started at 5 open on the first.
    if (!pages_.empty()) selected_ = selected >= 0 && selected < pageCount() ? selected : 0;
}

void Controller::setSelectedIndex(int index) {
    if (index < 0 || index >= pageCount()) {
        Log::Warning("toolkit: controller " + name_ + " has no page " + std::to_string(index));
        return;
    }
    if (index == selected_) return;
    // Both indices are stored before the event, so a listener already reads the new page and can
    // ask previousIndex() for the one left.
    previous_ = selected_;
    selected_ = index;
    EventContext context;
    context.sender = owner_;
    context.data = this;
    onChanged.Call(context);
}

std::string Controller::selectedPage() const {
    return selected_ < 0 ? std::string() : pages_[selected_];
}

void Controller::setSelectedPage(std::string_view page) {
    int index = GetPageIndex(page);
    if (index < 0) {
        Log::Warning("toolkit: controller " + name_ + " has no page \"" + std::string(page) + "\"");
        return;
    }
    setSelectedIndex(index);
}

int Controller::GetPageIndex(std::string_view page) const {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] == page) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
