// The board's costs: a long session of drops, merges and moves, each followed by a frame of the whole
// main scene (with its storage commit), and the two searches that walk the board, on a full board.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/core/App.h"
#include "engine/window/Window.h"
#include "game/board/Chip.h"
#include "game/board/Field.h"
#include "game/board/FieldController.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/economy/Currency.h"

namespace {

constexpr int kCells = 63;

// The main scene with the board shown.
class BoardGame : public bench_support::BenchGame {
public:
    BoardGame() { shown_ = booted() && showScreen("GameUI"); }

    bool ready() const {
        return shown_ && FieldController::instance() && FieldController::cellsList().size() == kCells;
    }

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
    // Two chips on the board that merge into a next item, the lower cells first.
    static bool findPair(const Chip* except, int& from, int& onto) {
        for (int a = 0; a < kCells; ++a) {
            Chip* first = at(a);
            if (!first || first == except || !first->item || !first->item->next() || first->claiming())
                continue;
            for (int b = a + 1; b < kCells; ++b) {
                Chip* second = at(b);
                if (second && second != except && second->item == first->item && !second->claiming()) {
                    from = a;
                    onto = b;
                    return true;
                }
            }
        }
        return false;
    }

private:
    bool shown_ = false;
};

// 10 000 actions, each followed by one frame: taps on a source that never runs dry (the first selects
// it, every later one drops an item), drags of two equal items onto each other, and moves into free
// cells; the board is thinned out when it fills. Each kind counts only what really happened on the
// board, and the session fails if it merged nothing.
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
    long merges = 0, drops = 0, moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.clear();
        Chip* box = Chip::create(source, 31);
        state.ResumeTiming();
        for (int action = 0; action < kActions; ++action) {
            switch (action % 3) {
                case 0: {
                    const std::size_t before = ItemsController::chips().size();
                    box->onClick();
                    if (ItemsController::chips().size() > before) ++drops;
                    break;
                }
                case 1: {
                    int from = -1, onto = -1;
                    if (!BoardGame::findPair(box, from, onto)) break;
                    Item* next = BoardGame::at(from)->item->next();
                    BoardGame::drag(BoardGame::at(from), onto);
                    if (!BoardGame::at(from) && BoardGame::at(onto) && BoardGame::at(onto)->item == next)
                        ++merges;
                    break;
                }
                default: {
                    const int free = FieldController::firstFreeCellId();
                    const int from = static_cast<int>(random() % kCells);
                    Chip* c = BoardGame::at(from);
                    if (free == -1 || !c || c == box || c->claiming()) break;
                    BoardGame::drag(c, free);
                    if (BoardGame::at(free) == c) ++moves;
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
    }
    if (merges == 0) state.SkipWithError("the session merged nothing");
    const double iterations = static_cast<double>(state.iterations());
    state.counters["merges"] = static_cast<double>(merges) / iterations;
    state.counters["drops"] = static_cast<double>(drops) / iterations;
    state.counters["moves"] = static_cast<double>(moves) / iterations;
    state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_BoardSession)->Unit(benchmark::kMillisecond)->Iterations(3);

// A full board with no item twice: no free cell and no pair to find.
void fullBoard(BoardGame& game) {
    game.clear();
    std::vector<Item*> kinds;
    for (Item* it : ItemsController::items())
        if (it->next() && !it->isEventItem()) kinds.push_back(it);
    for (int cell = 0; cell < kCells; ++cell)
        Chip::create(kinds[static_cast<std::size_t>(cell) % kinds.size()], cell);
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

// One frame of the full board drawn into the offscreen window at the design size: from the picture table
// (every picture scaled once for its size and kept), and as the name swatches the window drew before.
void BM_FullBoardFrameDrawn(benchmark::State& state) {
    const bool pictures = state.range(0) == 1;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    BoardGame game;
    if (!game.ready()) {
        state.SkipWithError("the board did not come up");
        return;
    }
    fullBoard(game);
    engine::Window window;
    engine::Window::Options options;
    options.offscreen = true;
    options.pictures = pictures;
    if (!window.open(options)) {
        state.SkipWithError("no offscreen window");
        return;
    }
    window.render();  // the first frame renders what the cache keeps
    for (auto _ : state) window.render();
    state.SetLabel(pictures ? "pictures" : "swatches");
}
BENCHMARK(BM_FullBoardFrameDrawn)->ArgName("pictures")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
