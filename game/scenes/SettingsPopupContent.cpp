#include "engine/canvas/InputField.h"
#include "engine/core/GameObject.h"
#include "game/core/LocalizationController.h"
#include "game/liveops/SettingController.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/Popup.h"

using engine::Color;
using engine::GameObject;
using scene_parts::button;
using scene_parts::field;
using scene_parts::kButton;
using scene_parts::kInk;
using scene_parts::kWhite;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;

namespace {
constexpr Color kSwitch{0.35f, 0.55f, 0.80f};
constexpr Color kBox{1, 1, 1};
constexpr Color kHint{0.55f, 0.55f, 0.58f};

// A switch button: its child "Enable" shows while the switch is on, "Disable" while it is off.
GameObject* switchButton(const char* name, GameObject* parent, float x, const char* on, const char* off) {
    auto* go = placed(name, parent, {0.5f, 1}, {x, -250}, {380, 120});
    auto* b = go->AddComponent<engine::Button>();
    b->targetGraphic = paint(go, kSwitch);
    label(stretched("Enable", go), on, 44, kWhite);
    auto* disable = stretched("Disable", go);
    label(disable, off, 44, kWhite);
    disable->SetActive(false);
    return go;
}

// A text field: a white box that takes the tap, the typed text and its placeholder.
engine::InputField* inputField(const char* name, GameObject* parent, engine::Vector2 offset, const char* hint) {
    auto* go = placed(name, parent, {0.5f, 0.5f}, offset, {520, 110});
    auto* input = go->AddComponent<engine::InputField>();
    input->targetGraphic = paint(go, kBox);
    input->characterLimit = 40;
    input->textComponent = field(placed("Text", go, {0.5f, 0.5f}, {0, 0}, {480, 100}), "", 40, kInk,
                                 engine::TextAnchor::MiddleLeft);
    input->placeholder = label(placed("Placeholder", go, {0.5f, 0.5f}, {0, 0}, {480, 100}), hint, 36, kHint,
                               engine::TextAnchor::MiddleLeft);
    return input;
}
}  // namespace

// The switches of sound and music, the two pages, the language, the code field with its redeem button, the promo-code
// field, and the version. The audio controller takes the switches from the scene.
void buildSettingsPopupContent(Popup* /*popup*/, GameObject* panel) {
    switchButton("SoundButton", panel, -200, "Sound: on", "Sound: off");
    switchButton("MusicButton", panel, 200, "Music: on", "Music: off");

    policyLinks(panel, {0.5f, 1}, {0, -400}, {380, 100}, 200);

    // the caption names the language shown: each language's table gives its own name here
    auto* language = button("LanguageButton", panel, {0.5f, 1}, {0, -530}, {780, 100}, kSwitch, "Language: English", 38);
    language->onClick.Bind(language, [](engine::Button&) {
        if (auto* localization = LocalizationController::instance()) localization->nextLanguage();
    });

    auto* controller = GameObject::Create("SettingController")->AddComponent<SettingController>();

    auto* codes = placed("CDKey", panel, {0.5f, 1}, {0, -730}, {840, 260});
    label(placed("QQ", codes, {0.5f, 0}, {0, 25}, {820, 50}), "Codes are given out in our player group", 30, kHint);
    // the title goes with the field, which some channels hide
    auto* entry = placed("InputCDKey", codes, {0.5f, 0.5f}, {-150, 20}, {520, 190});
    label(placed("Title", entry, {0.5f, 1}, {0, -30}, {520, 60}), "Redemption code", 40, kInk);
    controller->CDkeyContent = inputField("Field", entry, {0, -40}, "Enter a redemption code");
    controller->UseCDkeyBtn = button("UseCDkeyBtn", codes, {0.5f, 0.5f}, {285, -20}, {250, 110}, kButton, "Redeem", 40);

    auto* promo = placed("Promo", panel, {0.5f, 1}, {0, -980}, {840, 200});
    label(placed("Title", promo, {0.5f, 1}, {0, -30}, {820, 60}), "Promo code", 40, kInk);
    engine::InputField* promoInput = inputField("PromoInput", promo, {-150, -25}, "Enter a promo code");
    auto* use = button("PromoButton", promo, {0.5f, 0.5f}, {285, -25}, {250, 110}, kButton, "Use", 40);
    use->onClick.Bind(controller, [input = engine::Ref<engine::InputField>(promoInput)](SettingController& c) {
        c.usePromoCode(input.get());
    });

    controller->VersionTf = scene_parts::field(placed("VersionTf", panel, {0.5f, 0}, {0, 120}, {800, 60}), "", 32, kInk);
    label(placed("VersionText", panel, {0.5f, 0}, {0, 50}, {800, 60}), "", 32, kInk);
}
