#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"

// The payment orders the game has placed and not yet seen granted or refused ("PENDING_ORDERS"), and
// the trade ids of the payments already granted ("GRANTED_TRADES", the latest kGrantedKept). Both are
// stored at once, so a result, a replayed unfinished order and a restart agree on what was granted.
class IAPOrders {
public:
    struct Order {
        int order = 0;   // the game's own number, from "PENDING_ORDERS_LAST"
        int payId = 0;
        std::string id;  // the product id ordered (an offer's own id, not "offer...")
    };
    static constexpr std::size_t kGrantedKept = 200;

    static int open(int payId, const std::string& id);
    // The open order of that number when it is for that pay id; it is closed.
    static std::optional<Order> take(int order, int payId);
    // The oldest open order of that pay id; it is closed.
    static std::optional<Order> takeOldest(int payId);
    static void close(int order);
    static const std::vector<Order>& pending();

    // An empty trade id is never taken as granted.
    static bool granted(const std::string& tradeId);
    static void markGranted(const std::string& tradeId);

private:
    static void load();
    static void storePending();
    struct State {
        bool loaded = false;
        std::vector<Order> pending;
        std::vector<std::string> granted;  // oldest first
    };
    static State& s() { return engine::App::statics<State>(); }
};
