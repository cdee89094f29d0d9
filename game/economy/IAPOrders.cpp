/*
 * Keeps two persistent lists, the open payment orders and the trade ids already granted, as JSON
 * text in the preferences. The public methods load both lists on first use, work on the copy in
 * memory and write the changed list back before returning. An order is added by open and leaves
 * through take, takeOldest or close; trade ids are only added, and the oldest fall out beyond the
 * limit.
 */
#include "game/economy/IAPOrders.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/core/SaveController.h"

namespace {
constexpr const char* kPending = "PENDING_ORDERS";
constexpr const char* kLast = "PENDING_ORDERS_LAST";
constexpr const char* kGranted = "GRANTED_TRADES";

nlohmann::json parsed(const std::string& key) {
    const std::string text = engine::App::current().prefs().GetString(key, "");
    if (text.empty()) return nlohmann::json::array();
    // The false turns exceptions off: broken text yields a discarded value, which is no array
    // either, so the check below catches both cases.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) {
        engine::Log::Error("IAPOrders: the stored " + key + " does not read; taken as empty");
        return nlohmann::json::array();
    }
    return j;
}
}  // namespace

void IAPOrders::load() {
    if (s().loaded) return;
    s().loaded = true;
    for (const nlohmann::json& o : parsed(kPending)) {
        // A missing key falls back to a null value and fails its type test, so a damaged entry is
        // skipped and the get calls below cannot throw.
        if (!o.is_object() || !o.value("order", nlohmann::json()).is_number_integer() ||
            !o.value("payId", nlohmann::json()).is_number_integer() || !o.value("id", nlohmann::json()).is_string())
            continue;
        s().pending.push_back({o["order"].get<int>(), o["payId"].get<int>(), o["id"].get<std::string>()});
    }
    for (const nlohmann::json& t : parsed(kGranted))
        if (t.is_string()) s().granted.push_back(t.get<std::string>());
}

void IAPOrders::storePending() {
    nlohmann::json j = nlohmann::json::array();
    for (const Order& o : s().pending) j.push_back({{"order", o.order}, {"payId", o.payId}, {"id", o.id}});
    SaveController::save(kPending, j.dump());
}

int IAPOrders::open(int payId, const std::string& id) {
    load();
    // Numbers come from a stored counter and not from the list's length, so closing orders does
    // not free their numbers: after 7 comes 8, even with nothing pending.
    const int n = engine::App::current().prefs().GetInt(kLast, 0) + 1;
    SaveController::save(kLast, n);
    s().pending.push_back({n, payId, id});
    storePending();
    return n;
}

std::optional<IAPOrders::Order> IAPOrders::take(int order, int payId) {
    load();
    auto& v = s().pending;
    auto it = std::find_if(v.begin(), v.end(), [&](const Order& o) { return o.order == order && o.payId == payId; });
    if (it == v.end()) return std::nullopt;
    // Copied out first, since erase invalidates the iterator.
    Order found = *it;
    v.erase(it);
    storePending();
    return found;
}

std::optional<IAPOrders::Order> IAPOrders::takeOldest(int payId) {
    load();
    auto& v = s().pending;
    // New orders are appended, so the first match is the oldest.
    auto it = std::find_if(v.begin(), v.end(), [&](const Order& o) { return o.payId == payId; });
    if (it == v.end()) return std::nullopt;
    Order found = *it;
    v.erase(it);
    storePending();
    return found;
}

void IAPOrders::close(int order) {
    load();
    auto& v = s().pending;
    const auto before = v.size();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Order& o) { return o.order == order; }), v.end());
    // Saves only if an order was really removed; an unknown number costs no write.
    if (v.size() != before) storePending();
}

const std::vector<IAPOrders::Order>& IAPOrders::pending() {
    load();
    return s().pending;
}

bool IAPOrders::granted(const std::string& tradeId) {
    load();
    if (tradeId.empty()) return false;
    return std::find(s().granted.begin(), s().granted.end(), tradeId) != s().granted.end();
}

void IAPOrders::markGranted(const std::string& tradeId) {
    load();
    if (tradeId.empty() || granted(tradeId)) return;
    auto& v = s().granted;
    v.push_back(tradeId);
    // With 201 ids the oldest one goes. The size test also keeps the unsigned subtraction from
    // wrapping.
    if (v.size() > kGrantedKept) v.erase(v.begin(), v.begin() + static_cast<long>(v.size() - kGrantedKept));
    SaveController::save(kGranted, nlohmann::json(v).dump());
}
