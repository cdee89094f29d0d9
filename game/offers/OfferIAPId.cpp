/*
 * Converts offer product ids to names and back by scanning one shared table, so both directions
 * agree on every listed member.
 */
#include "game/offers/OfferIAPId.h"

#include <utility>

namespace {
constexpr std::pair<OfferIAPId, std::string_view> kNames[] = {
    {OfferIAPId::offer3, "offer3"},   {OfferIAPId::offer5, "offer5"},     {OfferIAPId::offer7, "offer7"},
    {OfferIAPId::offer10, "offer10"}, {OfferIAPId::offer15, "offer15"},   {OfferIAPId::offer20, "offer20"},
    {OfferIAPId::offer50, "offer50"}, {OfferIAPId::offer100, "offer100"}, {OfferIAPId::offer1, "offer1"},
};
}  // namespace

std::string OfferIAPIdNames::ToString(OfferIAPId id) {
    for (auto& [value, name] : kNames)
        if (value == id) return std::string(name);
    // A value outside the table still yields text: 4 becomes "4", which Parse does not accept
    // back.
    return std::to_string(static_cast<int>(id));
}

std::optional<OfferIAPId> OfferIAPIdNames::Parse(std::string_view name) {
    for (auto& [value, n] : kNames)
        if (n == name) return value;
    return std::nullopt;
}
