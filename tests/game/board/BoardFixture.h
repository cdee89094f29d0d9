#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/GComponent.h"
#include "game/board/Chip.h"
#include "game/board/Field.h"
#include "game/board/FieldController.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "game/ui/UILayerManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

namespace board_test {

// The game booted on a fresh save with the board screen shown; helpers to read the board by cell, to
// lay out a board of its own, and to tap and drag cells as a player does.
class BoardTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        boot();
        app->advance(1);  // the first room's opening, which ends on the room screen, is over
        showBoard();
    }

    void showBoard() {
        UIController::screens()["GameUI"]->showScreen_();
        app->runFrames(2);
    }

    static engine::Prefs& prefs() { return engine::App::current().prefs(); }
    static Item* item(const std::string& id) { return ItemsController::GetItemByID(id); }
    static engine::GameObject* cell(int id) { return FieldController::cellsList()[id]; }
    static Chip* at(int id) {
        engine::GameObject* go = Field::chipIn(cell(id));
        return go ? go->GetComponent<Chip>() : nullptr;
    }
    static std::string itemAt(int id) {
        Chip* c = at(id);
        return c && c->item ? c->item->id : "";
    }
    static engine::Vector2 centre(int id) { return testing_support::centreOf(*cell(id)); }

    void tapCell(int id) { testing_support::tap(*app, centre(id)); }
    void dragCells(int from, int to) { testing_support::drag(*app, centre(from), centre(to)); }
    void dragTo(int from, engine::Vector2 to) { testing_support::drag(*app, centre(from), to); }

    // Every chip goes, as a player selling them all would leave the board.
    void clearBoard() {
        const std::vector<engine::Ref<Chip>> chips = ItemsController::chips();
        for (const auto& ref : chips)
            if (Chip* c = ref.get()) c->remove();
        app->runFrames(1);
    }
    // A chip of that item in that cell, with that cover.
    Chip* place(const std::string& id, int cellId, int cover = 0) {
        Chip* c = Chip::create(item(id), cellId);
        if (!c) return nullptr;
        c->trash(cover);
        c->updateView();
        FieldController::searchHint(c, true, false);
        return c;
    }
    // Every free cell gets a chip of that item.
    void fill(const std::string& id) {
        for (int c = 0; c < FieldController::cellsList().size(); ++c)
            if (!at(c)) place(id, c);
    }

    static std::vector<std::string> listedIds() {
        std::vector<std::string> out;
        for (const auto& id : ItemsController::chipsIds())
            if (!id.empty()) out.push_back(id);
        return out;
    }
    static std::string storedIds() {
        std::string text = prefs().GetString("CHIPS_IDS", "");
        std::vector<std::string> parts;
        std::string out;
        std::size_t start = 0;
        while (start <= text.size()) {
            auto end = text.find(',', start);
            if (end == std::string::npos) end = text.size();
            if (end > start) out += (out.empty() ? "" : ",") + text.substr(start, end - start);
            start = end + 1;
        }
        return out;
    }
    static std::string key(const Chip* c, const std::string& suffix) {
        return "CHIP_" + std::to_string(c->id) + suffix;
    }

    // The text of the toast on top of the window layer, "" when none shows.
    static std::string toast() {
        auto* manager = ZQ::Scripts::Core::UILayerManager::instance();
        engine::GComponent* layer = manager ? manager->GetLayer(UILayer::Sprite) : nullptr;
        if (!layer) return "";
        for (int i = layer->numChildren() - 1; i >= 0; --i) {
            engine::GComponent* view = layer->GetChildAt(i)->asCom();
            if (engine::GObject* txt = view ? view->GetChild("txt") : nullptr) return txt->text();
        }
        return "";
    }
    static bool popupOpen(const std::string& name) {
        Popup* p = UIController::popups().find(name);
        return p && p->gameObject()->activeSelf();
    }
};

}  // namespace board_test
