/*
 * Looks a text up in the loaded language table and falls back to the key itself.
 */
#include "game/core/L.h"

#include "game/core/LocalizationController.h"

std::string L::s(std::string_view str) {
    if (LocalizationController::isDefault() || str.empty()) return std::string(str);
    const auto& texts = LocalizationController::texts();
    auto it = texts.find(std::string(str));
    // An entry with an empty text counts as missing, so an untranslated line shows its key and not
    // a blank.
    if (it == texts.end() || it->second.empty()) return std::string(str);
    return it->second;
}
