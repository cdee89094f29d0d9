/*
 * Keeps popups findable by name with a plain vector scanned from the front, which preserves
 * registration order. Lookups share one scan, which tells a name never registered from one whose
 * object is gone.
 */
#include "game/ui/PopupRegistry.h"

#include "engine/core/Log.h"
#include "game/ui/Popup.h"

// The pointer leads into entries_, so use it before a set call that may append and move the
// storage.
const PopupRegistry::Entry* PopupRegistry::entry(const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.first == name) return &e;
    return nullptr;
}

Popup* PopupRegistry::operator[](const std::string& name) const {
    const Entry* e = entry(name);
    if (!e) {
        engine::Log::Error("KeyNotFoundException: The given key '" + name + "' was not present in the dictionary.");
        return nullptr;
    }
    return e->second.get();
}

Popup* PopupRegistry::find(const std::string& name) const {
    const Entry* e = entry(name);
    return e ? e->second.get() : nullptr;
}

bool PopupRegistry::contains(const std::string& name) const { return entry(name) != nullptr; }

void PopupRegistry::set(const std::string& name, Popup* popup) {
    for (Entry& e : entries_)
        if (e.first == name) {
            e.second = popup;
            return;
        }
    entries_.emplace_back(name, popup);
}
