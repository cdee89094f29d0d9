/*
 * Gives scripts the item catalog: static lookups, the shared lists and the fields of a controller.
 * Static entries reach static members of ItemsController and need no object, while the remaining
 * fields belong to the controller that Self names. The list setters assign to what the C++
 * accessors return, so a replacement made by a script is not private to that script.
 */
#include "engine/core/GameObject.h"
#include "game/board/Chip.h"
#include "game/board/Item.h"
#include "game/board/ItemsConfig.h"
#include "game/board/ItemsController.h"
#include "game/scripting/WrapSupport.h"
#include "game/scripting/Wrappers.h"

namespace {

using namespace wrap;

}  // namespace

engine::script::MemberTable ItemsController_Wrap::GetRegisterInfo() {
    using namespace wrap;
    MemberTable t;
    // A catalog of no scene: the scene's own stays the instance.
    t.constructor = [](Call& c) { c.ReturnOwned(std::make_unique<ItemsController>()); };
    t.methods[{"GetSameTypeByItem", true}] = [](Call& c) {
        c.Return(ItemsController::GetSameTypeByItem(c.Arg<ItemType>(0)));
    };
    t.methods[{"GetSimpleChest", true}] = [](Call& c) { c.Return(ItemsController::GetSimpleChest()); };
    t.methods[{"GetItemsByIDs", true}] = [](Call& c) {
        c.Return(ItemsController::GetItemsByIDs(c.Arg<std::string>(0)));
    };
    // Takes a plain int, unlike GetSameTypeByItem, which asks for an ItemType.
    t.methods[{"GetEnumName", true}] = [](Call& c) { c.Return(ItemsController::GetEnumName(c.Arg<int>(0))); };
    t.methods[{"saveChipsIds", true}] = [](Call& c) { ItemsController::saveChipsIds(c.Arg<int>(0)); };
    t.methods[{"removeChipsIds", true}] = [](Call& c) { ItemsController::removeChipsIds(c.Arg<int>(0)); };
    t.methods[{"sourceFindHelperAnim", false}] = [](Call& c) {
        // The method goes through SceneSelf, whereas itemsConfig below uses plain Self; keep that
        // difference when adding entries.
        c.SceneSelf<ItemsController>()->sourceFindHelperAnim();
    };

    // Reads go through instance(), but a write goes straight to the field in the static state. The
    // value assigned is a bare pointer, so ownership doesn't move with it.
    t.properties["instance"] = {true, [](Call& c) { c.Return(ItemsController::instance()); },
                                [](Call& c) { ItemsController::s().instance = c.Arg<ItemsController*>(0); }};
    // The setter puts a whole new vector in place of the old content. The elements are bare
    // pointers, so the former items aren't destroyed by this.
    t.properties["items"] = {true, [](Call& c) { c.ReturnShared(ItemsController::items()); },
                             [](Call& c) { ItemsController::items() = c.Arg<std::vector<Item*>>(0); }};
    // Unlike the items, chips are converted as engine::Ref elements, not as bare pointers.
    t.properties["chips"] = {
        true, [](Call& c) { c.ReturnShared(ItemsController::chips()); },
        [](Call& c) { ItemsController::chips() = c.Arg<std::vector<engine::Ref<Chip>>>(0); }};
    t.properties["chipsIds"] = {
        true, [](Call& c) { c.ReturnShared(ItemsController::chipsIds()); },
        [](Call& c) { ItemsController::chipsIds() = c.Arg<std::vector<std::string>>(0); }};
    // The whole map is replaced, not merged: a type left out of the new map has no entry
    // afterwards, even if it had one before.
    t.properties["maxOpenedLevels"] = {
        true, [](Call& c) { c.ReturnShared(ItemsController::maxOpenedLevels()); },
        [](Call& c) { ItemsController::maxOpenedLevels() = c.Arg<std::map<ItemType, int>>(0); }};
    WRAP_REF_FIELD(t, ItemsController, "chipPrefab", chipPrefab, engine::GameObject);
    WRAP_REF_FIELD(t, ItemsController, "shinePS", shinePS, engine::GameObject);
    WRAP_REF_FIELD(t, ItemsController, "energyPS", energyPS, engine::GameObject);
    WRAP_REF_FIELD(t, ItemsController, "chestPS", chestPS, engine::GameObject);
    WRAP_REF_FIELD(t, ItemsController, "boosterPS", boosterPS, engine::GameObject);
    WRAP_REF_FIELD(t, ItemsController, "sourceFindHelper", sourceFindHelper, engine::GameObject);
    WRAP_REF_FIELD(t, ItemsController, "TapText", TapText, engine::GameObject);
    WRAP_REF_FIELD(t, ItemsController, "gridDebug", gridDebug, engine::GameObject);
    t.properties["itemsConfig"] = {
        false, [](Call& c) { c.Return(c.Self<ItemsController>()->itemsConfig); },
        [](Call& c) { c.Self<ItemsController>()->itemsConfig = c.Arg<ItemsConfig*>(0); }};
    return t;
}
