/*
 * Translates between item kinds and their names through one constant table. Lookups in both
 * directions scan that table from the top, and a miss gives an empty result instead of an error.
 * Stored keys and content rely on these names, so the table decides which kinds can be read back.
 */
#include "game/board/ItemType.h"

#include <iterator>

namespace {

// The name is made from the member itself, so a row's value and text cannot differ.
#define ITEM_TYPE(name) {ItemType::name, #name}
// A member added to the enum needs a row here too. Without one, IsMember denies it, content naming
// it does not parse, and ToString writes its number.
constexpr ItemTypeNames::Entry kNames[] = {
    ITEM_TYPE(Tool),          ITEM_TYPE(Toolbox),
    ITEM_TYPE(PaintBrush),    ITEM_TYPE(FlowerPot),
    ITEM_TYPE(SeedBag),       ITEM_TYPE(EmptySeedBag),
    ITEM_TYPE(Flower),        ITEM_TYPE(BrownChest),
    ITEM_TYPE(FancyChest),    ITEM_TYPE(PiggyBank),
    ITEM_TYPE(Coin),          ITEM_TYPE(Gem),
    ITEM_TYPE(Energy),        ITEM_TYPE(Exp),
    ITEM_TYPE(CabinetForCleaningTools), ITEM_TYPE(CleaningTool),
    ITEM_TYPE(Detergent),     ITEM_TYPE(CasketForNeedlework),
    ITEM_TYPE(Sewing),        ITEM_TYPE(Knitting),
    ITEM_TYPE(Painting),      ITEM_TYPE(ElectricGenerator),
    ITEM_TYPE(Lamp),          ITEM_TYPE(Drawer),
    ITEM_TYPE(Fountain),      ITEM_TYPE(Tree),
    ITEM_TYPE(EnergyChest),   ITEM_TYPE(SimpleChest1),
    ITEM_TYPE(SimpleChest2),  ITEM_TYPE(SimpleChest3),
    ITEM_TYPE(SimpleChest4),  ITEM_TYPE(Wood),
    ITEM_TYPE(Planks),        ITEM_TYPE(TutorialChest),
    ITEM_TYPE(TutorialFancyChest), ITEM_TYPE(Medal),
    ITEM_TYPE(Gift),          ITEM_TYPE(Jewel),
    ITEM_TYPE(Cinema),        ITEM_TYPE(TV),
    ITEM_TYPE(Mosaic),        ITEM_TYPE(SpecialChest),
    ITEM_TYPE(BoosterAccelerator), ITEM_TYPE(BoosterDuplicator),
    ITEM_TYPE(GoldenStar),    ITEM_TYPE(AutumnTree),
    ITEM_TYPE(Book),          ITEM_TYPE(TournamentGift_1),
    ITEM_TYPE(TournamentCup), ITEM_TYPE(BPAnimals),
    ITEM_TYPE(BPFlowers),     ITEM_TYPE(BPFood),
    ITEM_TYPE(BPFridge),      ITEM_TYPE(BPMail),
    ITEM_TYPE(BPMailbox),     ITEM_TYPE(BPOldDrawer),
    ITEM_TYPE(BPPaper),       ITEM_TYPE(BPPlanks),
    ITEM_TYPE(BPPump),        ITEM_TYPE(BPRubber),
    ITEM_TYPE(BPToy),         ITEM_TYPE(BPToybox),
    ITEM_TYPE(BPTree),        ITEM_TYPE(BPVase),
    ITEM_TYPE(BPWood),        ITEM_TYPE(EventCoin),
    ITEM_TYPE(EventEnergy),   ITEM_TYPE(InfiniteEnergy),
    ITEM_TYPE(InfiniteEnergy2), ITEM_TYPE(GashaponTicket),
    ITEM_TYPE(GashaponPiece),
};
#undef ITEM_TYPE

}  // namespace

const ItemTypeNames::Entry* ItemTypeNames::begin() { return std::begin(kNames); }
const ItemTypeNames::Entry* ItemTypeNames::end() { return std::end(kNames); }

// Takes a plain number so that values outside the enum can be asked about: 46 gives "Book", 47
// gives none.
std::optional<std::string_view> ItemTypeNames::Name(int value) {
    for (const auto& e : kNames)
        if (static_cast<int>(e.value) == value) return e.name;
    return std::nullopt;
}

// The value 10 becomes "Coin", while 47, which has no member, becomes "47". Parse does not take
// such a number back, since it compares names only.
std::string ItemTypeNames::ToString(ItemType type) {
    auto name = Name(static_cast<int>(type));
    return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

std::optional<ItemType> ItemTypeNames::Parse(std::string_view name) {
    for (const auto& e : kNames)
        if (e.name == name) return e.value;
    return std::nullopt;
}
