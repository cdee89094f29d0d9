/*
 * Sells energy for gems at a price read from a ladder, with the day and the rung kept in the save.
 * The price object gets two callbacks, one that looks up the current price and one that climbs a
 * rung. Both products share the charge counter and the rung, so a purchase through either raises
 * the price of both.
 */
#include "game/economy/EnergyProduct.h"

#include <algorithm>

#include "engine/device/Clocks.h"
#include "game/core/SaveController.h"
#include "game/economy/ChargeCounter.h"
#include "game/economy/Currency.h"
#include "game/economy/PriceGems.h"
#include "game/liveops/EventController.h"

namespace {
// Last index of the seven prices; it must change along with the ladder.
constexpr int kTopRung = 6;
engine::DateTime today() {
    return engine::Clocks::Now().Date();
}
}  // namespace

const std::vector<int>& EnergyProduct::prices() {
    static const std::vector<int> ladder{5, 10, 15, 20, 30, 40, 50};
    return ladder;
}

EnergyProduct::EnergyProduct(std::string analyticsAlias, ChargeCounter& charges)
    : _analyticsAlias(std::move(analyticsAlias)) {
    _price = std::make_shared<PriceGems>([] { return prices()[PriceCounter()]; }, [] { SetNextPrice(); }, -20,
                                         charges, _analyticsAlias);
}

IProductPrice& EnergyProduct::Price() {
    return *_price;
}

void EnergyProduct::OnPurchased(int amount) {
    if (EventController::isEvent())
        Currency::AddEventEnergy(amount, _analyticsAlias, false);
    else
        Currency::AddEnergy(amount, _analyticsAlias, false);
}

const std::map<bool, std::shared_ptr<ProductBase>>& EnergyProduct::Products() {
    if (s().products.empty()) {
        // Created before the products, which are handed a reference to it. State also declares it
        // ahead of them, so it is destroyed after them.
        s().counter = std::make_unique<ChargeCounter>("energy", 5);
        s().products[false] = std::make_shared<EnergyProduct>("BuyEnergy100InPopup", *s().counter);
        s().products[true] = std::make_shared<EnergyProduct>("BuyEnergy100", *s().counter);
    }
    return s().products;
}

engine::DateTime EnergyProduct::lastPriceDay() {
    if (s().lastPriceDay == engine::DateTime::MaxValue) {
        // MinValue now means no purchase day is known, which also covers stored text that does not
        // parse.
        s().lastPriceDay = engine::DateTime::MinValue;
        const std::string text = engine::App::current().prefs().GetString("ENERGY_GEM_PRICE_DAY", "");
        engine::DateTime day;
        if (!text.empty() && engine::DateTime::TryParse(text, day)) s().lastPriceDay = day;
    }
    return s().lastPriceDay;
}

int EnergyProduct::PriceCounter() {
    const engine::DateTime day = lastPriceDay();
    if (day == engine::DateTime::MinValue) return 0;
    // A new day begins at rung 1, price 10; rung 0, price 5, is for when no purchase day is known.
    if (day.Date() != today()) return 1;
    if (s().priceCounter < 0)
        s().priceCounter =
            std::clamp(engine::App::current().prefs().GetInt("ENERGY_GEM_PRICE_COUNTER", 0), 0, kTopRung);
    return s().priceCounter;
}

void EnergyProduct::PriceCounter(int value) {
    int v = std::clamp(value, 0, kTopRung);
    const engine::DateTime day = lastPriceDay();
    if (day == engine::DateTime::MinValue || day.Date() != today()) {
        // On a new day the passed value is ignored: the purchase just made was at rung 0 or 1, so
        // the next is 1 or 2. Later the same day, 2 becomes 3, and so on up to 6.
        v = day == engine::DateTime::MinValue ? 1 : 2;
        s().lastPriceDay = today();
        SaveController::save("ENERGY_GEM_PRICE_DAY", today().ToString());
    }
    s().priceCounter = v;
    SaveController::save("ENERGY_GEM_PRICE_COUNTER", v);
}
