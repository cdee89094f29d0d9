#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The settings popup's code field and version text, and the promo-code action. What the code field takes
// depends on the channel: the publisher's redemption codes, the streamer codes on "dyly", nothing on the
// three stores that forbid them. Promo codes are checked against the lists of the promo-code server and
// the holiday codes of the install's configuration. Every code pays once per install.
class SettingController : public engine::Behaviour {
public:
    static SettingController* instance();

    // How long one list may take to download.
    static constexpr double kDownloadSeconds = 10;

    // Editor-set.
    engine::Ref<engine::InputField> CDkeyContent;
    engine::Ref<engine::Button> UseCDkeyBtn;  // its parent also holds "QQ" and "InputCDKey"
    engine::Ref<engine::Text> VersionTf;
    // The streamer codes, from the install's configuration.
    std::vector<std::string> douyinKey;

    void Awake() override;
    void Start() override;
    // The version text follows a change of language.
    void Update() override;
    void OnDestroy() override;

    // The redeem button.
    void OnUseCDkey();
    void UseDouyinKey(const std::string& str);
    // The publisher's answer to a redemption code; msg is not used.
    void CDkeyCallFun(int keyState, const std::string& price, const std::string& msg);
    // The promo-code button, with the field it reads.
    void usePromoCode(engine::InputField* inputField);
    // A downloaded list, one code a line.
    static std::vector<std::string> getCodes(const std::string& text);
    // An attempt is downloading its lists.
    bool promoBusy() const { return promoBusy_; }

private:
    engine::Routine promoAttempt(std::string code, engine::Ref<engine::InputField> field);
    // Downloads the list at path of the promo-code server into out; nothing (and a toast) on failure.
    engine::Routine download(std::string path, std::optional<std::vector<std::string>>& out);
    // Marks the code used, stores the mark, then pays the tier.
    void redeemPromo(const std::string& code, int gems, int coins, const std::vector<std::string>& items,
                     engine::InputField* field);
    engine::GameObject* codeObject(const char* name) const;
    void showVersion();

    bool promoBusy_ = false;
    bool streamerWindowOpen_ = false;
    int versionLanguage_ = -1;

    struct State {
        engine::Ref<SettingController> instance;
    };
    static State& s() { return engine::App::statics<State>(); }
};
