#pragma once
#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// Beside a canvas text: shows the text designed into it in the player's language, now and after
// every change of language, shown or hidden.
class LocalizationText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;  // the text beside it, taken at the first frame
    std::string defaultString;       // the key: the text as designed, "" until then

    void Start() override;
    void OnDestroy() override;
    // Writes the designed text's translation into the text, when there is one.
    void refresh();

    // Every started one, shown or hidden.
    static void refreshAll();
    // Sets a designed text from code: shown in the player's language now and after a change of language.
    static void write(engine::Text* text, const std::string& key);
};
