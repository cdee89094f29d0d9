/*
 * Runs the settings window's code entry and version line. A code from the redeem button goes one
 * of two ways by channel: on the streamer channel it is checked against the configured list,
 * elsewhere the publisher SDK judges it and answers through CDkeyCallFun. Both end in a gem-shop
 * row handed to grantRow. Promo codes take a third way: usePromoCode starts a coroutine that
 * downloads up to three lists in turn, and redeemPromo pays the first match.
 */
#include "game/liveops/SettingController.h"

#include <cstdint>
#include <utility>

#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpGet.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/text/NumberParse.h"
#include "game/board/Chip.h"
#include "game/board/ItemsController.h"
#include "game/core/CSVLoader.h"
#include "game/core/Debuger.h"
#include "game/core/L.h"
#include "game/core/LocalizationController.h"
#include "game/core/LocalizationText.h"
#include "game/core/SaveController.h"
#include "game/core/ShopDiamondCSV.h"
#include "game/core/TextUtil.h"
#include "game/economy/Currency.h"
#include "game/economy/IAPController.h"
#include "game/liveops/CodesConfig.h"
#include "game/ui/RewardUI.h"
#include "game/ui/TipsUI.h"
#include "game/ui/UIController.h"

namespace {

using ZQ::Scripts::module::CSV::ShopDiamondCSV;

constexpr const char* kStreamerChannel = "dyly";
constexpr const char* kReceivedKey = "ReceivedDouyinKey";
constexpr const char* kStreamerRow = "1100";

struct PromoTier {
    int gems = 0;
    int coins = 0;
    std::vector<std::string> items;
};

// tier must be 1 to kHolidayTiers, as it indexes the array after subtracting one; promoAttempt has
// already ruled out 0.
const PromoTier& holidayTier(int tier) {
    static const PromoTier tiers[CodesConfig::kHolidayTiers] = {
        {30, 500, {}},
        {50, 1000, {"Accelerator_3", "Accelerator_3"}},
        {100, 1000, {"BoosterDuplicator_2", "BoosterDuplicator_2", "BoosterDuplicator_2"}},
        {200, 2000, {"BoosterDuplicator_3", "BoosterDuplicator_3", "BoosterDuplicator_3"}},
        {50, 0, {}},
    };
    return tiers[tier - 1];
}

constexpr int kLiteGems[3] = {25, 50, 100};

// By the first character of a code of the main list; any other character pays nothing.
PromoTier mainTier(char first) {
    // Puts the EnergyChest_1 copies first, then the other chest: for '6' that is five
    // EnergyChest_1 and two SpecialChest_0, beside 20000 gems.
    auto chests = [](int energy, const char* chest, int count) {
        std::vector<std::string> items(static_cast<std::size_t>(energy), "EnergyChest_1");
        items.insert(items.end(), static_cast<std::size_t>(count), chest);
        return items;
    };
    switch (first) {
        case '1': return {350, 0, {}};
        case '2': return {1650, 0, chests(1, "Gift_1", 1)};
        case '3': return {750, 0, chests(2, "Chest_1", 1)};
        case '4': return {4500, 0, chests(3, "FancyChest_1", 1)};
        case '5': return {10000, 0, chests(5, "FancyChest_1", 1)};
        case '6': return {20000, 0, chests(5, "SpecialChest_0", 2)};
        case '7': return {50000, 0, chests(5, "FancyChest_1", 2)};
        case '8': return {100000, 0, chests(5, "FancyChest_1", 8)};
        default: return {};
    }
}

bool contains(const std::vector<std::string>& list, const std::string& code) {
    for (const auto& line : list)
        if (line == code) return true;
    return false;
}

void toast(const std::string& text) { BaseSprite::Show<TipsUI>(text); }

const ShopDiamondCSV* gemShopRow(const std::string& key) {
    auto table = CSVLoader::GetCSV<ShopDiamondCSV>();
    return table ? table->find(key).get() : nullptr;
}

// Pays through the shop's purchase-success handler; without an IAPController nothing is paid and
// only the error is logged.
void grantRow(const ShopDiamondCSV& row) {
    if (auto* iap = IAPController::instance())
        iap->OnPurchaseSuccess(row, false, false);
    else
        Debuger::LogError("SettingController: no IAPController to grant product " + row.ID);
}

}  // namespace

SettingController* SettingController::instance() { return s().instance.get(); }

void SettingController::Awake() {
    s().instance = this;
    douyinKey = CodesConfig::get().streamerCodes;
    if (UseCDkeyBtn) UseCDkeyBtn->onClick.Bind(this, &SettingController::OnUseCDkey);
}

void SettingController::OnDestroy() {
    if (s().instance.get() == this) s().instance = nullptr;
}

// Finds a sibling of the redeem button by name. The result is null when the button is unset or has
// no parent, so callers test it.
engine::GameObject* SettingController::codeObject(const char* name) const {
    if (!UseCDkeyBtn) return nullptr;
    engine::GameObject* parent = UseCDkeyBtn->gameObject()->parent();
    return parent ? parent->child(name) : nullptr;
}

void SettingController::Start() {
    auto& sdk = engine::PublisherSdk::current();
    const std::string channel = sdk.channel();
    // On these channels the scene's layout changes: the streamer channel shows the code entry with
    // its own texts, the other three lose the button and the input field. Other channels keep the
    // scene as it was set.
    if (channel == "xiaomi" || channel == "huawei" || channel == kStreamerChannel || channel == "tencent") {
        if (auto* qq = codeObject("QQ")) qq->SetActive(false);
        if (channel == kStreamerChannel) {
            if (auto* input = codeObject("InputCDKey")) input->SetActive(true);
            if (CDkeyContent)
                LocalizationText::write(dynamic_cast<engine::Text*>(CDkeyContent->placeholder.get()), "请输入主播福利码");
            if (UseCDkeyBtn && UseCDkeyBtn->gameObject()->childCount() > 0)
                LocalizationText::write(UseCDkeyBtn->gameObject()->child(0)->GetComponent<engine::Text>(), "兑换");
        } else {
            if (UseCDkeyBtn) UseCDkeyBtn->gameObject()->SetActive(false);
            if (auto* input = codeObject("InputCDKey")) input->SetActive(false);
        }
    }
    showVersion();
}

void SettingController::showVersion() {
    versionLanguage_ = LocalizationController::language();
    auto& sdk = engine::PublisherSdk::current();
    if (VersionTf) VersionTf->text = L::s("版本号：") + sdk.channel() + sdk.versionName();
}

void SettingController::Update() {
    if (versionLanguage_ != LocalizationController::language()) showVersion();
}

void SettingController::OnUseCDkey() {
    const std::string text = CDkeyContent ? CDkeyContent->text() : "";
    if (engine::PublisherSdk::current().channel() == kStreamerChannel) {
        if (engine::App::current().prefs().GetInt(kReceivedKey, 0) != 0) {
            toast("您已经领取过主播福利。");
            return;
        }
        UseDouyinKey(text);
        return;
    }
    if (text.empty()) return;
    // The answer can come after this component is gone; the Ref then tests false and the answer is
    // dropped.
    engine::Ref<SettingController> self(this);
    engine::PublisherSdk::current().useRedeemCode(
        text, [self](int keyState, const std::string& price, const std::string& msg) {
            if (self) self->CDkeyCallFun(keyState, price, msg);
        });
}

void SettingController::UseDouyinKey(const std::string& str) {
    if (douyinKey.empty()) {
        toast("Streamer codes are not set up in this game.");
        return;
    }
    if (str.empty() || !contains(douyinKey, str)) {
        toast("请输入正确的主播福利码。");
        return;
    }
    // one window at a time, or two closes would pay twice
    if (streamerWindowOpen_) return;
    streamerWindowOpen_ = true;
    engine::Ref<SettingController> self(this);
    // The gift is paid in the callback, not here. The callback reads the paid flag again and looks
    // up the row before storing the flag, so a missing row leaves the gift unclaimed and the
    // player can try again.
    BaseSprite::Show<RewardUI>(
        0, 0,
        [self] {
            if (self) self->streamerWindowOpen_ = false;
            auto& prefs = engine::App::current().prefs();
            if (prefs.GetInt(kReceivedKey, 0) != 0) return;
            const ShopDiamondCSV* row = gemShopRow(kStreamerRow);
            if (!row) {
                Debuger::LogError("SettingController: the gem-shop table has no row 1100 for the streamer gift");
                return;
            }
            // stored before the goods: a crash between the two never pays twice
            SaveController::save(kReceivedKey, 1);
            prefs.commit();
            grantRow(*row);
        },
        true);
}

void SettingController::CDkeyCallFun(int keyState, const std::string& price, const std::string& /*msg*/) {
    switch (keyState) {
        case 1: break;
        case 0: toast("兑换码不存在"); return;
        case 2: toast("兑换码不能重复使用"); return;
        case 4: toast("网络连接出错"); return;
        default: toast("兑换码使用出错"); return;
    }
    std::int32_t n = 0;
    const std::string appId = engine::PublisherSdk::current().appId();
    // The price must be a number and, when an app ID is set, start with it. Its last four digits
    // are the payID: with app ID 123, "1230011" passes and gives 11.
    if (!engine::TryParse(price, n) || (!appId.empty() && price.rfind(appId, 0) != 0)) {
        toast("兑换码不正确");
        return;
    }
    const int p = n % 10000;
    auto table = CSVLoader::GetCSV<ShopDiamondCSV>();
    auto row = table ? table->findFirst([p](const ShopDiamondCSV& r) { return r.payID == p; }) : nullptr;
    if (!row) {
        toast(TextUtil::Format(L::s("{0}号奖品不存在").c_str(), p));
        return;
    }
    if (CDkeyContent) CDkeyContent->setText("");
    grantRow(*row);
    toast("兑换成功");
}

std::vector<std::string> SettingController::getCodes(const std::string& text) {
    // Starts with one empty line, so the result is never empty. Carriage returns are dropped and a
    // final newline adds an empty entry: "A\r\nB\n" gives A, B and an empty string.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

void SettingController::usePromoCode(engine::InputField* inputField) {
    if (!inputField) return;
    const std::string code = inputField->text();
    // An empty code or one already used is ignored without a message. Turning the empty code away
    // also matters for the lists, which can hold empty entries that it would match.
    if (code.empty() || engine::App::current().prefs().GetInt("PROMO_USED_" + code, 0) != 0) return;
    if (CodesConfig::get().promoServer.empty()) {
        toast("Promo codes are not set up in this game.");
        return;
    }
    if (promoBusy_) {
        toast("Checking the code...");
        return;
    }
    // From here every way out of promoAttempt has to clear the flag, itself or through
    // redeemPromo, or later tries only get the checking message.
    promoBusy_ = true;
    StartCoroutine(promoAttempt(code, engine::Ref<engine::InputField>(inputField)));
}

// Fills out with the list's lines, or leaves it unset after a warning and a toast. out is a local
// of the awaiting coroutine, so it has to be awaited to the end before that one returns.
engine::Routine SettingController::download(std::string path, std::optional<std::vector<std::string>>& out) {
    out.reset();
    // neither the code nor the lists go to the log: they are worth gems
    engine::HttpGet get(CodesConfig::get().promoServer + path, kDownloadSeconds);
    co_await engine::WaitUntil([&get] { return get.poll(); });
    if (!get.ok()) {
        Debuger::LogWarning("SettingController: a promo-code list did not download: " + get.error());
        toast("The codes could not be checked. Please try again later.");
        co_return;
    }
    out = getCodes(get.body());
}

// code and field are taken by value, as the coroutine outlives the call that started it. The lists
// are tried in the order holiday, lite, main, each downloaded only when the one before gave no
// match; a failed download ends the attempt.
engine::Routine SettingController::promoAttempt(std::string code, engine::Ref<engine::InputField> field) {
    std::optional<std::vector<std::string>> list;
    co_await download("/codesHolidays.txt", list);
    if (!list) {
        promoBusy_ = false;
        co_return;
    }
    // A holiday code needs both a tier from the config and a place on the downloaded list; with
    // only one of them it goes on to the next lists.
    if (const int tier = CodesConfig::get().holidayTier(code); tier > 0 && contains(*list, code)) {
        const PromoTier& t = holidayTier(tier);
        redeemPromo(code, t.gems, t.coins, t.items, field.get());
        co_return;
    }

    co_await download("/codesLite.txt", list);
    if (!list) {
        promoBusy_ = false;
        co_return;
    }
    // Only the first three lines are compared, and the line's place picks the gems: a match on the
    // second pays 50.
    for (std::size_t i = 0; i < 3 && i < list->size(); ++i) {
        if ((*list)[i] == code) {
            redeemPromo(code, kLiteGems[i], 0, {}, field.get());
            co_return;
        }
    }
    if (list->size() < 3) {  // a short lite list ends the attempt
        promoBusy_ = false;
        co_return;
    }

    co_await download("/codes.txt", list);
    if (!list || !contains(*list, code)) {
        promoBusy_ = false;
        co_return;
    }
    const PromoTier t = mainTier(code[0]);
    redeemPromo(code, t.gems, t.coins, t.items, field.get());
}

void SettingController::redeemPromo(const std::string& code, int gems, int coins,
                                    const std::vector<std::string>& items, engine::InputField* field) {
    // Released before the early return below, so a code that was paid meanwhile does not block the
    // next attempt.
    promoBusy_ = false;
    auto& prefs = engine::App::current().prefs();
    // a tap while the lists came in may have paid this code already
    if (prefs.GetInt("PROMO_USED_" + code, 0) != 0) return;
    // stored before the goods: a crash between the two never pays twice
    SaveController::save("PROMO_USED_" + code, 1);
    prefs.commit();
    if (gems > 0) Currency::AddGem(gems, "Promo", false);
    if (coins > 0) Currency::AddCoin(coins, "Promo", false);
    engine::GameObject* flyLayer = nullptr;
    // Item chips are created on the layer that holds the splash object; without it each item is
    // logged as an error and skipped, after gems and coins have been added.
    if (auto* ui = UIController::instance(); ui && ui->splash) flyLayer = ui->splash->gameObject()->parent();
    for (const std::string& id : items) {
        Item* item = ItemsController::GetItemByID(id);
        if (!item || !flyLayer) {
            Debuger::LogError("SettingController: promo item " + id + " cannot be granted");
            continue;
        }
        Chip::createAndClaimChip(item, flyLayer, engine::Vector3{0, 0, 0}, 300, true);
    }
    if (field) field->setText("");
    UIController::hidePopup("SettingsPopup");
}
