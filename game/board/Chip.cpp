#include "game/board/Chip.h"

#include "engine/core/App.h"
#include "engine/device/Clocks.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/SaveController.h"

std::string Chip::key(std::string_view suffix) const { return "CHIP_" + std::to_string(id) + std::string(suffix); }

int Chip::cellId() {
    if (id == -1) return -1;
    if (cellId_ == -2) cellId_ = engine::App::current().prefs().GetInt(key("_CELL_ID"), -1);
    return cellId_;
}

void Chip::cellId(int value) {
    SaveController::save(key("_CELL_ID"), value);
    cellId_ = value;
}

void Chip::markFound() {
    if (auto* catalog = ItemsController::instance(); catalog && item) catalog->SetItemOpened(item);
}

int Chip::trash() {
    if (id == -1) return 0;
    if (trash_ == -1) trash_ = engine::App::current().prefs().GetInt(key("_TRASH"), 0);
    if (trash_ == 0) markFound();
    return trash_;
}

void Chip::trash(int value) {
    SaveController::save(key("_TRASH"), value);
    trash_ = value;
    if (value == 0) markFound();
}

int Chip::dropsLeft() {
    if (dropsLeft_ == -1) dropsLeft_ = engine::App::current().prefs().GetInt(key("_DROPS_LEFT"), 0);
    return dropsLeft_;
}

void Chip::dropsLeft(int value) {
    SaveController::save(key("_DROPS_LEFT"), value);
    dropsLeft_ = value;
}

engine::DateTime Chip::lastDropTime() {
    if (lastDropTime_ != engine::DateTime::MaxValue) return lastDropTime_;
    engine::DateTime stored;
    auto& prefs = engine::App::current().prefs();
    const std::string k = key("_LAST_DROP_TIME");
    if (prefs.HasKey(k) && engine::DateTime::TryParse(prefs.GetString(k, ""), stored))
        lastDropTime_ = stored;
    else  // not written back: a source that starts recharging reads "now" again after a restart
        lastDropTime_ = item && item->isStartingRecharge ? engine::Clocks::Now() : engine::DateTime::MinValue;
    return lastDropTime_;
}

void Chip::lastDropTime(engine::DateTime value) {
    SaveController::save(key("_LAST_DROP_TIME"), value.ToString());
    lastDropTime_ = value;
}

bool Chip::isBubble() {
    if (!isBubbleDefined_) {
        isBubble_ = engine::App::current().prefs().GetInt(key("_IS_BUBBLE"), 0) != 0;
        isBubbleDefined_ = true;
    }
    return isBubble_;
}

void Chip::isBubble(bool value) {
    SaveController::save(key("_IS_BUBBLE"), value ? 1 : 0);
    isBubble_ = value;
    isBubbleDefined_ = true;
}

bool Chip::dropAvailable() {
    if (dropsLeft() > 0) return true;
    const int recharge = item ? item->rechargeDuration : 0;
    return (engine::Clocks::Now() - lastDropTime()).TotalSeconds() >= recharge;
}
