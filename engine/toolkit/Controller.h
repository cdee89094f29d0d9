#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/toolkit/EventListener.h"

namespace engine {

class GComponent;

// A page set of a component: a tab bar, a locked/known state, the pages of a popup. Children shown on
// some pages only (their page gear) follow the selected page at once.
class Controller {
public:
    Controller(GComponent* owner, std::string name, std::vector<std::string> pages, int selected = 0);
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    const std::string& name() const { return name_; }
    GComponent* parent() const { return owner_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::vector<std::string>& pageNames() const { return pages_; }

    // -1 while it has no pages.
    int selectedIndex() const { return selected_; }
    // A change raises onChanged; the same index again does nothing; an index outside the pages is
    // refused with a warning.
    void setSelectedIndex(int index);
    int previousIndex() const { return previous_; }
    // The selected page's name; "" without pages.
    std::string selectedPage() const;
    void setSelectedPage(std::string_view page);
    int GetPageIndex(std::string_view page) const;  // -1 when there is none

    EventListener onChanged;

private:
    friend class GComponent;
    GComponent* owner_;  // cleared when the owner is disposed
    std::string name_;
    std::vector<std::string> pages_;
    int selected_ = -1;
    int previous_ = -1;
};

}  // namespace engine
