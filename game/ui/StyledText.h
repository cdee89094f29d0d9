#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class StyleSettings;

// A text coloured by its style settings.
class StyledText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _text;  // editor-set
    engine::Ref<StyleSettings> _settings;

    void SetStyle(bool key);
};
