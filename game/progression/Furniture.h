#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/progression/FurnitureVariant.h"

namespace engine {
class Canvas;
}
class Task;

// One furniture slot of a room scene, bound to one task: the old or empty place, the task badge while
// the task is open, or the finished piece in the variant the player chose.
class Furniture : public engine::Behaviour {
public:
    // The slot the task popup, the variant popup and the completion flow are handling.
    static Furniture* instance();
    static void instance(Furniture* furniture);
    // The tasks of the viewed room, cached.
    static std::vector<Task*>& roomTasks();
    // The camera close-up of room 1 is on.
    static bool lookAtActive();
    static void lookAtActive(bool on);
    // Owned variants by "FURNITURE_<task>_VARIANT_<n>_AVAILABLE", as read so far.
    static std::map<std::string, bool>& furniBuyedRecords();

    // Variant 0 and free variants are always owned; otherwise the stored record.
    static bool GetBuyed(const std::string& taskId, int variantId);
    static void SetBuyed(const std::string& taskId, int variantId);
    // A story task's variant the player does not own yet.
    static bool IsFurnNew(const std::string& taskId, int variantId);

    // Editor-set, in this order.
    Task* task = nullptr;  // bound at start by the slot's sibling index
    engine::Ref<engine::GameObject> defaultFurniture;  // optional: shown until the task is completed
    engine::Ref<engine::GameObject> hideGameobject;    // optional: hidden once the task is completed
    engine::Ref<engine::GameObject> variantsTr;        // one child per variant, in variant order
    engine::Ref<engine::GameObject> emptyPlace;        // shown during the task popup's close-up
    engine::Ref<engine::Canvas> ui;                    // the badge's canvas
    engine::Ref<engine::GameObject> taskGO;            // the task badge; its child "Filled" when deliverable
    engine::Ref<engine::GameObject> taskIcons;         // one child per TaskIcon
    std::vector<std::string> variantSprites;           // one picture per variant; empty: no choice
    std::vector<FurnitureVariant> variants;            // the price of each variant
    bool variantIconsWithMask = false;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void updateView();
    void updateTaskView();
    void showSelectedVariant(int variant);
    void addColliders(int v);
    void taskClick();
    void variantClick();
    void lookAt();
    void endLookAt();
    void animVariantClick(int variantId);
    void animVariantAppear(int variantId);

private:
    // The tasks a slot binds to by its sibling index: the event's build tasks, or the viewed room's.
    static std::vector<Task*>* bindingList();
    engine::GameObject* variantChild(int v) const;
    // A variant child grows back from fromScale while the effect plays where it stands.
    void animVariant(int variantId, float fromScale, engine::GameObject* effect);

    struct State {
        engine::Ref<Furniture> instance;
        std::vector<Task*> roomTasks;
        bool lookAtActive = false;
        std::map<std::string, bool> furniBuyedRecords;
    };
    static State& s() { return engine::App::statics<State>(); }
};
