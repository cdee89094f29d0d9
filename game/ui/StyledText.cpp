/*
 * Recolours a text by flag; a flag without a style makes it transparent.
 */
#include "game/ui/StyledText.h"

#include "engine/canvas/Text.h"
#include "game/ui/StyleSettings.h"

void StyledText::SetStyle(bool key) {
    if (_text && _settings) _text->color = (*_settings)[key];
}
