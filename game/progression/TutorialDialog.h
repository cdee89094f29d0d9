#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/DataAssetReader.h"
#include "game/progression/TutorialStep.h"

class Task;

// One line of a character dialog; the next line of its chain is the first dialog that follows it.
struct TutorialDialog {
    std::string id;
    TutorialPopupName name = TutorialPopupName::Mira;
    std::string desc;  // text key; a backslash and n stand for a line break
    float delayBefore = 0;
    TutorialPopupImage characterImage = TutorialPopupImage::MiraDefault;
    TutorialDialog* dialog = nullptr;  // the line this one follows; none for the first of a chain
    Task* task = nullptr;              // read by nothing

    static void fromJson(TutorialDialog& d, const nlohmann::json& j, engine::DataAssetReader& in);
};

// The speaker's text key.
std::string speakerKey(TutorialPopupName name);

template <>
struct engine::DataAssetEnum<TutorialPopupImage> {
    static std::optional<TutorialPopupImage> parse(const nlohmann::json& v) {
        static constexpr const char* names[] = {"MiraDefault", "MiraHappy", "MiraSad", "EventMom"};
        for (int i = 0; i < 4; ++i)
            if (v == names[i] || v == i) return static_cast<TutorialPopupImage>(i);
        return std::nullopt;
    }
    static std::string text(TutorialPopupImage t) {
        static constexpr const char* names[] = {"MiraDefault", "MiraHappy", "MiraSad", "EventMom"};
        const int i = static_cast<int>(t);
        return i >= 0 && i < 4 ? names[i] : "MiraDefault";
    }
};

template <>
struct engine::DataAssetEnum<TutorialPopupName> {
    static std::optional<TutorialPopupName> parse(const nlohmann::json& v) {
        if (v == "Mira" || v == 0) return TutorialPopupName::Mira;
        return std::nullopt;
    }
    static std::string text(TutorialPopupName) { return "Mira"; }
};
