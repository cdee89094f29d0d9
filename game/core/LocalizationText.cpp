#include "game/core/LocalizationText.h"

#include <algorithm>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "game/core/L.h"

namespace {
struct State {
    std::vector<engine::Ref<LocalizationText>> started;
};
State& s() { return engine::App::statics<State>(); }
}  // namespace

void LocalizationText::Start() {
    text = GetComponent<engine::Text>();
    // a copy of a started one keeps the key it was copied with, not the translation it shows
    if (text && defaultString.empty()) defaultString = text->text;
    s().started.emplace_back(this);
    refresh();
}

void LocalizationText::OnDestroy() {
    auto& list = s().started;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r || r.get() == this; }),
               list.end());
}

void LocalizationText::refresh() {
    if (text) text->text = L::s(defaultString);
}

void LocalizationText::refreshAll() {
    const auto list = s().started;  // a copy: nothing a refresh does may change what is walked
    for (const auto& r : list)
        if (r) r->refresh();
}

void LocalizationText::write(engine::Text* text, const std::string& key) {
    if (!text) return;
    text->text = key;
    if (auto* localized = text->gameObject()->GetComponent<LocalizationText>();
        localized && !localized->defaultString.empty()) {
        localized->defaultString = key;
        localized->refresh();
    } else if (!localized) {
        text->text = L::s(key);
    }
}
