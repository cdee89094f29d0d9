#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

class Popup;

// Popups, screens or panels by their object names, kept in the order each name was first registered.
// Registering a name again replaces its entry in place, so a reloaded scene's objects take over from
// the old ones while the order stays.
class PopupRegistry {
public:
    using Entry = std::pair<std::string, engine::Ref<Popup>>;

    // The popup registered under name; for a name never registered, null and an error in the log (the
    // caller then does nothing). A registered popup whose object is gone also reads null.
    Popup* operator[](const std::string& name) const;
    // The same without the error.
    Popup* find(const std::string& name) const;
    bool contains(const std::string& name) const;
    void set(const std::string& name, Popup* popup);

    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

private:
    const Entry* entry(const std::string& name) const;
    std::vector<Entry> entries_;
};
