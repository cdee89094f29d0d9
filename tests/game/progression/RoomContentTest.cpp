/*
 * Checks the shipped content rather than code paths: the first test loads rooms, tasks, texts and
 * furniture configs and follows the references between them, and the second loads the room scenes
 * and compares their furniture slots with the same tasks and configs. Tasks are the common key,
 * since texts, board drops, furniture infos and scene slots are all looked up from them. Scoped
 * traces name the asset or scene in a failure, which matters because most checks sit inside loops.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/NaturalSort.h"
#include "game/board/FieldConfig.h"
#include "game/board/Item.h"
#include "game/board/ItemPercent.h"
#include "game/progression/Furniture.h"
#include "game/progression/FurnitureConfig.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/GameFixture.h"

using engine::DataAssets;
using engine::GameObject;

namespace {

// Collects what stands before the first semicolon of each line and skips lines without one. A file
// that cannot be opened gives an empty set, so the lookups fail with the name of the missing key.
std::set<std::string> textKeys(const std::string& file) {
    std::set<std::string> keys;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (auto cut = line.find(';'); cut != std::string::npos) keys.insert(line.substr(0, cut));
    return keys;
}

// What the open sources and chests-free start of the story board can drop.
std::set<const Item*> startBoardDrops() {
    // Stays empty when the field config is missing, which the caller turns into a failure. Only
    // direct drops are collected, not what merging them would make.
    std::set<const Item*> drops;
    const FieldConfig* field = DataAssets::Load<FieldConfig>("Fields/RegularField");
    if (!field) return drops;
    for (const auto& row : field->startField)
        for (const auto& start : row.row)
            if (start.item && start.trash == 0 && start.item->isSource && !start.item->isChest())
                for (const ItemPercent& drop : start.item->drops)
                    if (drop.item) drops.insert(drop.item);
    return drops;
}

// Each test gets an App of its own, and assets are loaded through it from the default content
// directory.
class RoomContentTest : public ::testing::Test {
protected:
    engine::App app{testing_support::quietOptions()};
};

TEST_F(RoomContentTest, RoomsTasksAndFurnitureReferToEachOtherAndArePlayableEarly) {
    const std::vector<Room*> rooms = DataAssets::LoadAll<Room>("Rooms");
    ASSERT_GE(rooms.size(), 3u);
    std::set<int> ids;
    for (const Room* room : rooms) {
        ids.insert(room->id);
        EXPECT_FALSE(room->title.empty());
        EXPECT_FALSE(room->image.empty());
        ASSERT_NE(room->reward, nullptr) << room->id;
    }
    // For three rooms this is {1, 2, 3}. A duplicate id also fails, because the set of found ids
    // is then smaller than the number of rooms.
    std::set<int> expected;
    for (int i = 1; i <= static_cast<int>(rooms.size()); ++i) expected.insert(i);
    EXPECT_EQ(ids, expected) << "ids 1 to N without gaps";

    const std::string dir = app.options().contentDir + "/Resources/Localization/";
    const std::set<std::string> english = textKeys(dir + "English/Texts.txt");
    const std::set<std::string> chinese = textKeys(dir + "ChineseSimplified/Texts.txt");
    // Both languages are checked for each key, so a text added to one file only is caught.
    auto translated = [&](const std::string& key) {
        EXPECT_TRUE(english.count(key)) << key;
        EXPECT_TRUE(chinese.count(key)) << key;
    };
    for (const Room* room : rooms) translated(room->title);

    const std::set<const Item*> drops = startBoardDrops();
    ASSERT_FALSE(drops.empty());
    const std::vector<Task*> tasks = DataAssets::LoadAll<Task>("TasksB");
    std::map<int, std::vector<const Task*>> byRoom;
    for (const Task* task : tasks) {
        SCOPED_TRACE(task->id);
        ASSERT_NE(task->room, nullptr);
        byRoom[task->room->id].push_back(task);
        const std::string r = std::to_string(task->room->id);
        // A task of room 1 has to begin with 1_Task_1_; the search is allowed to match at position
        // 0 only.
        EXPECT_EQ(task->id.rfind(r + "_Task_" + r + "_", 0), 0u) << "named after its room";
        translated(task->title);
        translated(task->desc);
        ASSERT_FALSE(task->itemsCount.empty());
        for (const ItemCount& row : task->itemsCount) {
            ASSERT_NE(row.item, nullptr);
            // The pointer has to be among the direct drops, so a task never asks for something the
            // uncovered sources of the start board cannot give.
            EXPECT_TRUE(drops.count(row.item)) << row.item->id << " is not dropped by the start board's sources";
            EXPECT_LE(row.item->level, 3);
            EXPECT_GE(row.count, 1);
            EXPECT_LE(row.count, 2);
        }
        ASSERT_FALSE(task->rewards.empty());
        for (const Item* reward : task->rewards) {
            ASSERT_NE(reward, nullptr);
            EXPECT_TRUE(Item::isCurrency(reward->type)) << reward->id;
        }
        for (const Task* opened : task->opensTasks) {
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(opened->room, task->room) << opened->id << " opens within the room";
            EXPECT_NE(opened, task);
        }
    }

    // Long enough that the daily chain (20 done story tasks) and the epic goal (22) open in the sample
    // game, short enough per room to play through quickly.
    EXPECT_GE(tasks.size(), 22u);
    for (const Room* room : rooms) {
        SCOPED_TRACE(room->id);
        // A room without tasks gets an empty list here and fails the size check below instead of
        // being passed over.
        const auto& list = byRoom[room->id];
        EXPECT_GE(list.size(), 4u);
        EXPECT_LE(list.size(), 8u);
        // Every task is reached from the room's starting tasks.
        std::set<const Task*> reached;
        // Walks the chain of opened tasks depth first. A task already in the set ends the walk, so
        // tasks that open each other do not loop forever.
        std::function<void(const Task*)> reach = [&](const Task* t) {
            if (!reached.insert(t).second) return;
            for (const Task* o : t->opensTasks) reach(o);
        };
        int started = 0;
        for (const Task* t : list)
            if (t->activeStarted) {
                ++started;
                reach(t);
            }
        EXPECT_GE(started, 1);
        EXPECT_LE(started, 2) << "the rest open as the room goes on";
        // Tasks open only tasks of their own room, as checked above, so equal counts mean that the
        // whole room was reached.
        EXPECT_EQ(reached.size(), list.size());
    }

    const FurnitureConfig* config = DataAssets::Load<FurnitureConfig>("FurnitureConfigs");
    ASSERT_NE(config, nullptr);
    std::set<std::string> configured;
    std::set<FurnitureVariant::PriceType> priceTypes;
    for (const FurnitureInfo& info : config->infos) {
        SCOPED_TRACE(info.taskId);
        // The insert reports false for an id already in the set, which marks a task configured
        // twice.
        EXPECT_TRUE(configured.insert(info.taskId).second) << "configured once";
        bool isTask = false;
        for (const Task* t : tasks) isTask = isTask || t->id == info.taskId;
        EXPECT_TRUE(isTask);
        ASSERT_FALSE(info.variants.empty());
        EXPECT_EQ(info.variants[0].priceType, FurnitureVariant::PriceType::Free) << "the first look is free";
        EXPECT_EQ(info.icons.size(), info.variants.size());
        for (const FurnitureVariant& v : info.variants) {
            priceTypes.insert(v.priceType);
            if (v.priceType == FurnitureVariant::PriceType::Coins || v.priceType == FurnitureVariant::PriceType::Gems) {
                EXPECT_GT(v.price, 0);
            }
        }
    }
    // Ids are unique and each belongs to a task, so equal counts pair every task with exactly one
    // entry.
    EXPECT_EQ(configured.size(), tasks.size()) << "every task has its piece";
    EXPECT_EQ(priceTypes.size(), 5u) << "every price type is used";
}

TEST_F(RoomContentTest, EachRoomSceneHoldsItsRoomCameraReferencesAndOneSlotPerTask) {
    // The scenes have to be known to the App before they can be loaded by build index.
    registerGameScenes(app.scenes());
    const std::vector<Task*> tasks = DataAssets::LoadAll<Task>("TasksB");
    int withoutChoice = 0, slotsSeen = 0;
    for (int buildIndex : {1, 2, 3, RoomController::kRoom2DBuildIndex}) {
        SCOPED_TRACE(buildIndex);
        // The 2D scene is another view of room 1, so it is checked against the tasks of that room;
        // elsewhere the build index is the room id.
        const int roomId = buildIndex == RoomController::kRoom2DBuildIndex ? 1 : buildIndex;
        // Scenes are added beside the ones already loaded, and each has a root called Room, so the
        // search below goes through this scene's own roots and not through a global lookup.
        app.scenes().loadNow(buildIndex, engine::LoadSceneMode::Additive);
        engine::Scene* scene = engine::SceneManager::GetSceneByBuildIndex(buildIndex);
        ASSERT_NE(scene, nullptr);
        GameObject* room = nullptr;
        for (GameObject* root : scene->GetRootGameObjects())
            if (root->name() == "Room") room = root;
        ASSERT_NE(room, nullptr);
        auto* canvas = room->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_LT(canvas->sortingOrder, 0) << "drawn behind the main canvas";
        EXPECT_NE(canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay) << "overlays draw over everything";
        GameObject* refs = room->child("CameraRoomTr");
        ASSERT_NE(refs, nullptr);
        ASSERT_EQ(refs->childCount(), 2u);
        GameObject* roomTr = room->child("3D/Room");
        ASSERT_NE(roomTr, nullptr);

        std::vector<const Task*> ofRoom;
        for (const Task* t : tasks)
            if (t->room && t->room->id == roomId) ofRoom.push_back(t);
        // Slots are matched to tasks by position, so the tasks have to be in natural order, where
        // 1_Task_1_2 comes before 1_Task_1_10.
        std::stable_sort(ofRoom.begin(), ofRoom.end(),
                         [](const Task* a, const Task* b) { return engine::NaturalLess(a->id, b->id); });
        ASSERT_EQ(roomTr->childCount(), ofRoom.size()) << "the slots are the only children";
        for (int i = 0; i < static_cast<int>(roomTr->childCount()); ++i) {
            GameObject* go = roomTr->child(i);
            SCOPED_TRACE(go->name());
            auto* slot = go->GetComponent<Furniture>();
            ASSERT_NE(slot, nullptr);
            ++slotsSeen;
            EXPECT_NE(slot->defaultFurniture.get(), nullptr);
            ASSERT_NE(slot->emptyPlace.get(), nullptr);
            EXPECT_FALSE(slot->emptyPlace->activeSelf());
            ASSERT_NE(slot->ui.get(), nullptr);
            ASSERT_NE(slot->taskGO.get(), nullptr);
            EXPECT_NE(slot->taskGO->child("Filled"), nullptr);
            ASSERT_NE(slot->taskIcons.get(), nullptr);
            EXPECT_EQ(slot->taskIcons->childCount(), 3u);
            ASSERT_NE(slot->variantsTr.get(), nullptr);
            const FurnitureInfo* info = nullptr;
            const FurnitureConfig* config = DataAssets::Load<FurnitureConfig>("FurnitureConfigs");
            // The slot is not asked which task it serves: slot i takes the furniture info of the
            // i-th task, so a slot out of order shows up as a mismatch in its variants.
            for (const FurnitureInfo& in : config->infos)
                if (in.taskId == ofRoom[static_cast<std::size_t>(i)]->id) info = &in;
            ASSERT_NE(info, nullptr);
            ASSERT_EQ(slot->variants.size(), info->variants.size());
            ASSERT_EQ(slot->variantsTr->childCount(), info->variants.size());
            // An empty sprite list marks a piece without a choice. Otherwise there has to be one
            // sprite for each configured variant, in the same order as the children.
            if (slot->variantSprites.empty()) {
                ++withoutChoice;
            } else {
                EXPECT_EQ(slot->variantSprites.size(), info->variants.size());
            }
            // Each variant looks different, and as the variant popup previews it: its picture untinted.
            std::set<std::string> pictures;
            for (int v = 0; v < static_cast<int>(slot->variantsTr->childCount()); ++v) {
                GameObject* piece = slot->variantsTr->child(v)->child("Piece");
                ASSERT_NE(piece, nullptr);
                EXPECT_NE(piece->GetComponent<engine::MeshRenderer>(), nullptr);
                auto* image = piece->GetComponent<engine::Image>();
                ASSERT_NE(image, nullptr);
                pictures.insert(image->sprite);
                if (!slot->variantSprites.empty()) {
                    EXPECT_EQ(image->sprite, slot->variantSprites[static_cast<std::size_t>(v)]);
                }
                EXPECT_EQ(image->color, engine::Color(1, 1, 1)) << "the popup's preview is untinted";
            }
            // The set drops repeats, so three variants sharing one picture would leave a size of 1
            // instead of 3.
            EXPECT_EQ(pictures.size(), info->variants.size()) << "each variant looks different";
        }
    }
    // Guards against a pass in which no slot was looked at.
    EXPECT_GT(slotsSeen, 0);
    EXPECT_GE(withoutChoice, 1) << "some piece offers no choice";
}

}  // namespace
