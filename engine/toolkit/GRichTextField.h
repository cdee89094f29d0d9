#pragma once
#include "engine/toolkit/GTextField.h"

namespace engine {

// A text field whose text may carry markup ("[color=#ff0000]...[/color]"); the text is kept as given
// and the front end reads the markup.
class GRichTextField : public GTextField {
protected:
    friend class GObject;
    GRichTextField() = default;
};

}  // namespace engine
