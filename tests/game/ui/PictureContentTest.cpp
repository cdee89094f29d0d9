#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/window/FontLibrary.h"
#include "engine/window/PictureTable.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/liveops/EventController.h"
#include "game/progression/Furniture.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/RoomUI.h"
#include "tests/support/GameFixture.h"

namespace {

void collect(const engine::GameObject* go, std::set<std::string>& out) {
    for (auto* image : go->GetComponents<engine::Image>())
        if (!image->sprite.empty()) out.insert(image->sprite);
    for (auto* slot : go->GetComponents<Furniture>())
        for (const auto& sprite : slot->variantSprites) out.insert(sprite);
    for (auto* room : go->GetComponents<RoomUI>()) {
        out.insert(room->eventActiveIcon);
        out.insert(room->eventUnActiveIcon);
    }
    for (const auto& child : go->children()) collect(child.get(), out);
}

void collectLoadedScenes(std::set<std::string>& out) {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        if (engine::Scene* scene = engine::SceneManager::GetSceneAt(i))
            for (auto* root : scene->GetRootGameObjects()) collect(root, out);
}

// The package images of every UI package the catalog ships.
void collectPackageImages(std::set<std::string>& out) {
    const auto folder = std::filesystem::path(MERGE_CONTENT_DIR) / "Catalog/Assets/ZQ/_Resources/UI";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        auto package = nlohmann::json::parse(in, nullptr, false);
        if (!package.is_object()) continue;
        for (const auto& item : package.value("items", nlohmann::json::array()))
            if (item.value("type", "") == "image") out.insert(item.value("name", ""));
    }
}

class PictureContentTest : public testing_support::GameFixture {
protected:
    // Every sprite the shipped game can show: what its scenes, every room among them, and their
    // templates name, the pictures of every catalog item and furniture variant, the rooms' album
    // pictures, and the package images.
    // Runs f with each room scene, the event rooms' too, loaded beside the main scene in turn.
    void eachRoom(const std::function<void(engine::Scene&)>& f) {
        std::vector<int> rooms = {1, 2, 3, RoomController::kRoom2DBuildIndex};
        for (const EventConfig& event : EventController::events())
            rooms.push_back(app->scenes().buildIndexOf("_Merge/Scenes/" + event.sceneName));
        ASSERT_GT(rooms.size(), 4u) << "the events' rooms";
        for (int room : rooms) {
            engine::Scene* scene = engine::SceneManager::GetSceneByBuildIndex(room);
            const bool loaded = scene != nullptr;
            if (!loaded) {
                engine::SceneManager::LoadScene(room, engine::LoadSceneMode::Additive);
                app->runFrames(2);
                scene = engine::SceneManager::GetSceneByBuildIndex(room);
            }
            ASSERT_NE(scene, nullptr) << "room scene " << room;
            f(*scene);
            if (!loaded) {
                engine::SceneManager::UnloadScene(scene);
                app->runFrames(1);
            }
        }
    }
    std::set<std::string> shippedSprites() {
        std::set<std::string> out;
        collectLoadedScenes(out);
        eachRoom([&](engine::Scene& scene) {
            for (auto* root : scene.GetRootGameObjects()) collect(root, out);
        });
        for (const Item* item : ItemsController::items())
            if (item) out.insert(item->sprite());
        for (const Room* room : RoomController::rooms())
            if (room) out.insert(room->image);
        collectPackageImages(out);
        out.erase("");
        return out;
    }
};

TEST_F(PictureContentTest, EverySpriteOfTheShippedContentHasAPicture) {
    boot();
    const std::set<std::string> sprites = shippedSprites();
    auto table = engine::PictureTable::Shipped();
    ASSERT_TRUE(table) << "the picture table loads";
    std::string missing;
    for (const auto& sprite : sprites)
        if (!table->find(sprite)) missing += "  " + sprite + "\n";
    EXPECT_EQ(missing, "") << "sprites without a picture:\n" << missing;
    EXPECT_GT(sprites.size(), 300u) << "the walk reaches the items, the rooms and the screens";
}

// Every emoji of the table is one the picture font draws (a typo or an emoji newer than the font would
// leave a swatch in the game).
TEST_F(PictureContentTest, ThePictureFontDrawsEveryEmojiOfTheTable) {
    boot();
    auto table = engine::PictureTable::Shipped();
    ASSERT_TRUE(table);
    engine::FontLibrary fonts;
    ASSERT_NE(fonts.emoji(), nullptr) << "fonts-noto-color-emoji is installed";
    std::string missing;
    for (const auto& name : table->names()) {
        const engine::SpritePicture* p = table->find(name);
        for (const std::string* emoji : {&p->emoji, &p->badge})
            if (!emoji->empty() && !fonts.hasEmoji(*emoji)) missing += "  " + name + ": " + *emoji + "\n";
    }
    EXPECT_EQ(missing, "");
}

// Chips that look alike are taken for a pair: no two catalog items share a picture, so every level of a
// chain is its own and no chain repeats another's; the variants of one piece of furniture differ too.
TEST_F(PictureContentTest, NoTwoItemsAndNoTwoVariantsOfAPieceLookTheSame) {
    boot();
    auto table = engine::PictureTable::Shipped();
    ASSERT_TRUE(table);
    auto look = [&](const std::string& sprite) {
        const engine::SpritePicture* p = table->find(sprite);
        if (!p) return std::string();
        std::ostringstream out;
        out << p->emoji << "|" << p->badge << "|" << p->tint.r << "," << p->tint.g << "," << p->tint.b;
        if (p->background)
            out << "|" << p->background->r << "," << p->background->g << "," << p->background->b;
        return out.str();
    };
    std::map<std::string, std::string> byLook;
    for (const Item* item : ItemsController::items()) {
        const std::string key = look(item->sprite());
        if (key.empty()) continue;  // listed by the test above
        auto [it, fresh] = byLook.emplace(key, item->id);
        EXPECT_TRUE(fresh) << item->id << " looks like " << it->second;
    }
    int pieces = 0;
    eachRoom([&](engine::Scene& scene) {
        for (auto* root : scene.GetRootGameObjects())
            for (Furniture* slot : root->GetComponentsInChildren<Furniture>(true)) {
                std::set<std::string> looks;
                for (const auto& sprite : slot->variantSprites) looks.insert(look(sprite));
                EXPECT_EQ(looks.size(), slot->variantSprites.size()) << slot->gameObject()->name();
                ++pieces;
            }
    });
    EXPECT_GE(pieces, 24) << "the pieces of every room";
}

}  // namespace
