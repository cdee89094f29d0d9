#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/DataAssetReader.h"

// Every kind of item and currency. Stored keys, tables and content name a kind by its member name, and
// code compares ranges of values (below 200 the regular board, 201 to 216 the event board, 999 to 1004
// currencies), so neither a name nor a value may ever change.
enum class ItemType : int {
    Tool = 0,
    Toolbox = 1,
    PaintBrush = 2,
    FlowerPot = 3,
    SeedBag = 4,
    EmptySeedBag = 5,
    Flower = 6,
    BrownChest = 7,
    FancyChest = 8,
    PiggyBank = 9,
    Coin = 10,
    Gem = 11,
    Energy = 12,
    Exp = 13,
    CabinetForCleaningTools = 14,
    CleaningTool = 15,
    Detergent = 16,
    CasketForNeedlework = 17,
    Sewing = 18,
    Knitting = 19,
    Painting = 20,
    ElectricGenerator = 21,
    Lamp = 22,
    Drawer = 23,
    Fountain = 24,
    Tree = 25,
    EnergyChest = 26,
    SimpleChest1 = 27,
    SimpleChest2 = 28,
    SimpleChest3 = 29,
    SimpleChest4 = 30,
    Wood = 31,
    Planks = 32,
    TutorialChest = 33,
    TutorialFancyChest = 34,
    Medal = 35,
    Gift = 36,
    Jewel = 37,
    Cinema = 38,
    TV = 39,
    Mosaic = 40,
    SpecialChest = 41,
    BoosterAccelerator = 42,
    BoosterDuplicator = 43,
    GoldenStar = 44,
    AutumnTree = 45,
    Book = 46,
    TournamentGift_1 = 199,
    TournamentCup = 200,
    BPAnimals = 201,
    BPFlowers = 202,
    BPFood = 203,
    BPFridge = 204,
    BPMail = 205,
    BPMailbox = 206,
    BPOldDrawer = 207,
    BPPaper = 208,
    BPPlanks = 209,
    BPPump = 210,
    BPRubber = 211,
    BPToy = 212,
    BPToybox = 213,
    BPTree = 214,
    BPVase = 215,
    BPWood = 216,
    EventCoin = 999,
    EventEnergy = 1000,
    InfiniteEnergy = 1001,
    InfiniteEnergy2 = 1002,
    GashaponTicket = 1003,
    GashaponPiece = 1004,
};

// The name table of ItemType, in declaration order.
class ItemTypeNames {
public:
    struct Entry {
        ItemType value;
        std::string_view name;
    };
    // Every member, in declaration order.
    static const Entry* begin();
    static const Entry* end();
    // The member name of a value, none when no member has it.
    static std::optional<std::string_view> Name(int value);
    // The member name, or the value in decimal for a value without a member (as the runtime writes one).
    static std::string ToString(ItemType type);
    // The member of that exact name (case matters), none otherwise.
    static std::optional<ItemType> Parse(std::string_view name);
    static bool IsMember(int value) { return Name(value).has_value(); }
};

// Content names a kind by its member name; a member's value is accepted too.
template <>
struct engine::DataAssetEnum<ItemType> {
    static std::optional<ItemType> parse(const nlohmann::json& v) {
        if (v.is_string()) return ItemTypeNames::Parse(v.get_ref<const std::string&>());
        if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 100000 &&
            ItemTypeNames::IsMember(v.get<int>()))
            return static_cast<ItemType>(v.get<int>());
        return std::nullopt;
    }
    static std::string text(ItemType t) { return ItemTypeNames::ToString(t); }
};
