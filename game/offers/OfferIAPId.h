#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/DataAssetReader.h"

// The real-money offer products. A member's name ("offer5") is the product id handed to the pay button
// and the source tag of what the offer grants; its value is the nominal price step.
enum class OfferIAPId : int {
    offer3 = 3,
    offer5 = 5,
    offer7 = 7,
    offer10 = 10,
    offer15 = 15,
    offer20 = 20,
    offer50 = 50,
    offer100 = 100,
    offer1 = 1,
};

class OfferIAPIdNames {
public:
    // The member name, or the value in decimal for a value without a member.
    static std::string ToString(OfferIAPId id);
    // The member of that exact name, none otherwise.
    static std::optional<OfferIAPId> Parse(std::string_view name);
};

// Content names a product by its member name ("offer5").
template <>
struct engine::DataAssetEnum<OfferIAPId> {
    static std::optional<OfferIAPId> parse(const nlohmann::json& v) {
        return v.is_string() ? OfferIAPIdNames::Parse(v.get_ref<const std::string&>()) : std::nullopt;
    }
    static std::string text(OfferIAPId id) { return OfferIAPIdNames::ToString(id); }
};
