/*
 * Picks a flag's colour by scanning the styles in list order.
 */
#include "game/ui/StyleSettings.h"

engine::Color StyleSettings::operator[](bool key) const {
    for (const Style& style : _styles)
        if (style.Key() == key) return style.Value();
    return engine::Color::clear();
}
