#include "game/board/ItemsController.h"

#include <algorithm>

#include "game/core/SaveController.h"

namespace {
constexpr const char* kChipsIds = "CHIPS_IDS";
}

std::vector<std::string>& ItemsController::chipsIds() {
    auto& st = s();
    if (!st.loaded) {
        st.loaded = true;
        std::string text = engine::App::current().prefs().GetString(kChipsIds, "");
        st.chipsIds.clear();
        std::size_t start = 0;
        for (;;) {
            auto comma = text.find(',', start);
            st.chipsIds.push_back(text.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return st.chipsIds;
}

void ItemsController::storeChipsIds() {
    std::string text;
    for (auto& id : s().chipsIds) {
        if (&id != &s().chipsIds.front()) text += ',';
        text += id;
    }
    SaveController::save(kChipsIds, text);
}

void ItemsController::saveChipsIds(const std::string& id) {
    chipsIds().push_back(id);
    storeChipsIds();
}

void ItemsController::removeChipsIds(const std::string& id) {
    auto& ids = chipsIds();
    if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
    storeChipsIds();
}
