#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// Text colours chosen by a flag (an achievement done or not, say).
class StyleSettings : public engine::Behaviour {
public:
    class Style {
    public:
        Style() = default;
        Style(bool key, engine::Color value) : _key(key), _value(value) {}
        bool Key() const { return _key; }
        engine::Color Value() const { return _value; }

    private:
        bool _key = false;
        engine::Color _value;
    };

    std::vector<Style> _styles;  // editor-set

    // The colour of the first style of that key; transparent black when none has it.
    engine::Color operator[](bool key) const;
};
