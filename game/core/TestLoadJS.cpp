/*
 * Runs the start-up in a fixed order: SDK setup, register time, config request, save notice,
 * tables, currency, main scene. A table failure ends that chain before the currency step and
 * leaves its reason both in the run's shared state and in a dialog whose button quits. Dialog
 * texts are handed over as keys with their arguments apart, for the translator set in Awake. The
 * config callback is static and writes its values to the prefs on its own.
 */
#include "game/core/TestLoadJS.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Clocks.h"
#include "engine/device/SystemDialog.h"
#include "engine/input/Input.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "engine/time/DateTime.h"
#include "game/core/CSVLoader.h"
#include "game/core/JSManager.h"
#include "game/core/L.h"
#include "game/core/LocalizationController.h"
#include "game/core/TextUtil.h"
#include "game/economy/Currency.h"
#include "game/services/SDKManager.h"

void TestLoadJS::Awake() {
    auto& sdk = engine::PublisherSdk::current();
    sdk.setAutoAuthorization(false);
    // Loading the main scene in Single mode replaces the current one; without this the object
    // would go with it and Update would stop answering Escape.
    engine::SceneManager::DontDestroyOnLoad(gameObject());

    auto& prefs = engine::App::current().prefs();
    // Only an empty value is filled, so later starts keep the first stamp.
    if (prefs.GetString("RegisterTime", "").empty()) {
        // Seconds to the local now, the zone ignored; written in the invariant number form.
        double seconds = (engine::Clocks::Now() - engine::DateTime(1970, 1, 1)).TotalSeconds();
        prefs.SetString("RegisterTime", engine::ToText(seconds));
    }

    // Set before the request, so that an answer arriving at once finds its callback.
    sdk.setGameConfigCallback(&TestLoadJS::OnGameConfig);
    sdk.requestGameConfig(true);

    engine::Log::Error("统计进入Loading" + engine::ToText(engine::Time::realtimeSinceStartup()));
    sdk.sendCustomEvent("app_loading_show");

    // Must come before the save notice and the table check, since both can open a dialog.
    engine::SystemDialog::SetTranslator([](const std::string& key) { return L::s(key); });
    showSaveNotice();

    if (!CSVLoader::LoadCSV()) {
        stopOnTables();
        return;
    }
    Currency::InitCurrency();
    LoadScene();
}

// The reason names the table and the line at fault: in English for the log and the terminal, in the
// player's language in the window.
void TestLoadJS::stopOnTables() {
    // A reference into the run's state: assigning it is what sets the text startupFailure()
    // returns.
    auto& failure = engine::App::statics<State>().startupFailure;
    const auto& cause = CsvDataCached_Higher::lastFailure();
    // Without a table name there are no details to fill in, so a fixed sentence serves.
    if (cause.table.empty()) {
        failure = "The game's configuration tables could not be loaded, so the game cannot start.";
        engine::Log::Error(failure);
        showStartupFailure(failure);
        return;
    }
    auto where = [&cause](const std::string& lineText, const std::string& what) {
        return cause.line > 0 ? TextUtil::Format(std::string_view(lineText), cause.line, what) : what;
    };
    failure = TextUtil::Format(kTableFailedText, cause.table, where(kTableLineText, cause.what));
    engine::Log::Error(failure);
    // The English reason is already stored and logged. The texts must be loaded before the L::s
    // calls below, which would otherwise give the keys back.
    LocalizationController::prepareTexts();
    const std::string what = TextUtil::Format(std::string_view(L::s(cause.whatText)), &cause.whatArgs);
    // The outer template goes in as a key, while the part for {1} is already translated here.
    showStartupFailure(kTableFailedText, {cause.table, where(L::s(kTableLineText), what)});
}

void TestLoadJS::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        auto& sdk = engine::PublisherSdk::current();
        if (sdk.isExitDialogSupported()) sdk.openExitDialog();
    }
}

void TestLoadJS::LoadScene() { engine::SceneManager::LoadScene(kMainScenePath, engine::LoadSceneMode::Single); }

void TestLoadJS::OnGameConfig(bool success) {
    if (!success) return;
    auto& sdk = engine::PublisherSdk::current();
    auto& prefs = engine::App::current().prefs();
    for (const char* key : {"ADGameOpenLv", "EventOpenLv", "GashaponOpenLv"}) {
        int value = 0;
        // A value that does not parse as an int leaves the stored setting as it was.
        if (engine::TryParse(sdk.getConfigValue(key), value)) prefs.SetInt(key, value);
    }
}

void TestLoadJS::InitPureTS(const engine::AsyncOperationHandle<std::vector<engine::TextAsset>>& handle) {
    JSManager::instance()->CacheJS(handle);
    JSManager::instance()->Init();
    SDKManager::GetLostOrdersNew();
}

const std::string& TestLoadJS::startupFailure() { return engine::App::statics<State>().startupFailure; }

// The player hears of a save that could not be used in the window too, until they tap it away.
void TestLoadJS::showSaveNotice() {
    const engine::Prefs::OpenResult& opened = engine::App::current().saveOpened();
    if (opened.message.empty()) return;
    LocalizationController::prepareTexts();  // the main scene, which loads them, is still to come
    engine::SystemDialog::Request notice;
    notice.title = "Saved game";
    // Only a recovered save that opened well has a kept copy to name; otherwise the message goes
    // in as the prefs gave it.
    if (opened.recovered && opened.ok) {
        notice.message = kSaveKeptText;
        notice.messageArgs = {opened.movedTo};
    } else {
        notice.message = opened.message;
    }
    notice.choices = {{"OK", nullptr}};
    // The back key picks index 0, the only choice.
    notice.backChoice = 0;
    engine::SystemDialog::Show(std::move(notice));
}

// Nothing runs after a failed start-up: the reason shows at once, and closing it ends the run.
void TestLoadJS::showStartupFailure(const std::string& reason, std::vector<std::string> args) {
    LocalizationController::prepareTexts();
    engine::SystemDialog::Request notice;
    notice.title = "The game cannot start";
    notice.message = reason;
    notice.messageArgs = std::move(args);
    notice.choices = {{"Quit", [] { engine::App::current().quit(); }}};
    notice.backChoice = 0;
    engine::SystemDialog::Show(std::move(notice));
}
