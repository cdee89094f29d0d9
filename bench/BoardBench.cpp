// The board's costs: a long session of taps, merges and moves, each followed by a frame of the whole
// main scene (with its storage commit), and the two searches that walk the board, on a full board.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/canvas/PointerEventData.h"
#include "engine/core/App.h"
#include "engine/core/SceneManager.h"
#include "game/board/Chip.h"
#include "game/board/Field.h"
#include "game/board/FieldController.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/economy/Currency.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"

namespace {

// The main scene on a save in a temp folder, the board screen shown.
class BoardGame {
public:
    BoardGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "board-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        engine::AppOptions options;
        options.savePath = dir_.empty() ? "" : (std::filesystem::path(dir_) / "save.db").string();
        options.echoLog = false;
        app = std::make_unique<engine::App>(options);
        registerGameScenes(app->scenes());
        engine::SceneManager::LoadScene(0);
        for (int i = 0; i < 600; ++i) {
            auto* scene = engine::SceneManager::GetActiveScene();
            if (scene && scene->name() == "0_Main" && !app->scenes().hasPending()) break;
            app->runFrames(1);
        }
        app->runFrames(2);
        if (Popup* board = UIController::screens()["GameUI"]) board->showScreen_();
        app->runFrames(2);
    }
    ~BoardGame() {
        app.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    BoardGame(const BoardGame&) = delete;
    BoardGame& operator=(const BoardGame&) = delete;

    bool ready() const { return FieldController::instance() && FieldController::cellsList().size() == 63; }

    static Chip* at(int cell) {
        engine::GameObject* go = Field::chipIn(FieldController::cellsList()[cell]);
        return go ? go->GetComponent<Chip>() : nullptr;
    }
    void clear() {
        const std::vector<engine::Ref<Chip>> chips = ItemsController::chips();
        for (const auto& ref : chips)
            if (Chip* c = ref.get()) c->remove();
        app->runFrames(1);
    }
    // A drag from one cell's chip to another cell, as the event system sends it.
    static void drag(Chip* chip, int to) {
        engine::PointerEventData data;
        const engine::Vector3 target = FieldController::cellsList()[to]->transform().position();
        data.position = {target.x, target.y};
        chip->OnBeginDrag(data);
        chip->OnDrag(data);
        chip->OnEndDrag(data);
    }

    std::unique_ptr<engine::App> app;

private:
    std::string dir_;
};

// 10 000 actions, each followed by one frame: taps on a source that never runs dry (select, drop), drags
// of equal chips onto each other, and moves into free cells; the board is thinned out when it fills.
void BM_BoardSession(benchmark::State& state) {
    BoardGame game;
    if (!game.ready()) {
        state.SkipWithError("the board did not come up");
        return;
    }
    Item* source = ItemsController::GetItemByID("Toolbox_7");
    source->dropsCount = 1000000;
    source->hardDropChain.clear();
    Currency::AddInfiniteEnergyTime(1000000);
    std::mt19937 random(7);
    constexpr int kActions = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        game.clear();
        Chip* box = Chip::create(source, 31);
        state.ResumeTiming();
        int merges = 0;
        for (int action = 0; action < kActions; ++action) {
            switch (action % 3) {
                case 0:
                    box->onClick();
                    break;
                case 1: {  // a merge when a pair lies on the board
                    Chip* a = FieldController::hintChip1();
                    Chip* b = FieldController::hintChip2();
                    if (a && b && !a->isDragging) {
                        BoardGame::drag(a, b->cellId());
                        ++merges;
                    }
                    break;
                }
                default: {  // a move into a free cell
                    const int free = FieldController::firstFreeCellId();
                    const int from = static_cast<int>(random() % 63);
                    Chip* c = BoardGame::at(from);
                    if (free != -1 && c && c != box) BoardGame::drag(c, free);
                    break;
                }
            }
            if (FieldController::firstFreeCellId() == -1 || ItemsController::chips().size() > 50) {
                const std::vector<engine::Ref<Chip>> chips = ItemsController::chips();
                for (std::size_t i = 0; i < chips.size(); i += 2)
                    if (Chip* c = chips[i].get(); c && c != box) c->remove();
            }
            game.app->runFrames(1);
        }
        benchmark::DoNotOptimize(merges);
        state.counters["merges"] = merges;
    }
    state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_BoardSession)->Unit(benchmark::kMillisecond)->Iterations(3);

// A full board with no item twice: no free cell and no pair to find.
void fullBoard(BoardGame& game) {
    game.clear();
    std::vector<Item*> kinds;
    for (Item* it : ItemsController::items())
        if (it->next() && !it->isEventItem()) kinds.push_back(it);
    for (int cell = 0; cell < 63; ++cell) Chip::create(kinds[static_cast<std::size_t>(cell) % kinds.size()], cell);
    game.app->runFrames(2);
}

void BM_FreeNearestCellOnAFullBoard(benchmark::State& state) {
    BoardGame game;
    if (!game.ready()) {
        state.SkipWithError("the board did not come up");
        return;
    }
    fullBoard(game);
    Chip* middle = BoardGame::at(31);
    for (auto _ : state) {
        benchmark::DoNotOptimize(middle->freeNearestCell());
        benchmark::DoNotOptimize(FieldController::firstFreeCellId());
    }
}
BENCHMARK(BM_FreeNearestCellOnAFullBoard);

// The search a move starts: every chip from the lowest cell looks for a partner and none has one.
void BM_HintSearchOnAFullBoard(benchmark::State& state) {
    BoardGame game;
    if (!game.ready()) {
        state.SkipWithError("the board did not come up");
        return;
    }
    fullBoard(game);
    for (auto _ : state) {
        FieldController::refreshHint();
        benchmark::DoNotOptimize(FieldController::hintChip1());
    }
}
BENCHMARK(BM_HintSearchOnAFullBoard);

}  // namespace
