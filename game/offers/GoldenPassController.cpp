#include "game/offers/GoldenPassController.h"

#include "game/core/SaveController.h"

bool GoldenPassController::isBought() {
    auto& st = s();
    if (!st.isBoughtDefined_) {
        st.isBought_ = engine::App::current().prefs().GetInt("GOLDEN_PASS", 0) == 1;
        st.isBoughtDefined_ = true;
    }
    return st.isBought_;
}

void GoldenPassController::setIsBought(bool on) {
    s().isBought_ = on;
    s().isBoughtDefined_ = true;
    SaveController::save("GOLDEN_PASS", on ? 1 : 0);
}
