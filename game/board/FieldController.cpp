/*
 * Runs the two boards: it places chips on them at start-up, finds free cells and keeps the pair of
 * chips suggested for a merge. Start calls init, which either loads the saved chips one by one or
 * lays out the configured start items through ForceInit. Changes to chips then come in through
 * searchHint, which keeps the pair, replaces it through findHint or searches again through
 * refreshHint. The static methods share one State, with the current controller, the board size and
 * the pair, while the two Field objects belong to the controller instance.
 */
#include "game/board/FieldController.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/NumberParse.h"
#include "engine/tween/Tween.h"
#include "game/board/Chip.h"
#include "game/board/FieldConfig.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/Debuger.h"
#include "game/liveops/EventController.h"
#include "game/offers/OffersController.h"
#include "game/ui/Badge.h"

FieldController* FieldController::instance() { return s().instance.get(); }

GameMode FieldController::Mode() { return EventController::isEvent() ? GameMode::Event : GameMode::Regular; }

const std::string& FieldController::fn() { return s().fn; }
void FieldController::setFn(std::string value) { s().fn = std::move(value); }
const std::string& FieldController::fn2() { return s().fn2; }
void FieldController::setFn2(std::string value) { s().fn2 = std::move(value); }
bool FieldController::fieldEventInitialized() { return s().fieldEventInitialized; }
void FieldController::setFieldEventInitialized(bool on) { s().fieldEventInitialized = on; }

int FieldController::widthField() { return s().widthField; }
void FieldController::setWidthField(int columns) { s().widthField = columns; }
int FieldController::heightField() { return s().heightField; }
void FieldController::setHeightField(int rows) { s().heightField = rows; }

Chip* FieldController::hintChip1() { return s().hintChip1.get(); }
Chip* FieldController::hintChip2() { return s().hintChip2.get(); }

void FieldController::Awake() {
    auto& st = s();
    // A newer controller replaces the earlier one and destroys its object. The hint pair lives in
    // the shared state, so it is cleared below or it would carry over from the earlier controller.
    if (FieldController* earlier = st.instance.get(); earlier && earlier != this) {
        engine::Destroy(earlier->gameObject());
    }
    st.instance = this;
    st.hintChip1 = nullptr;
    st.hintChip2 = nullptr;
}

void FieldController::Start() {
    init(fieldConfig, false);
    Chip::grantPendingClaims();
}

void FieldController::OnDestroy() {
    // An earlier controller may be destroyed after its successor has registered, so only the
    // registered one clears the entry.
    if (s().instance.get() == this) s().instance = nullptr;
}

// ---- the boards ----

const Field& FieldController::RegularField() {
    if (!_regularField) _regularField.emplace(cells1.get());
    return *_regularField;
}

const Field& FieldController::EventField() {
    if (!_eventField) _eventField.emplace(cells2.get());
    return *_eventField;
}

const Field& FieldController::GetField(GameMode mode) {
    FieldController* controller = instance();
    if (!controller) return s().empty;
    return mode == GameMode::Event ? controller->EventField() : controller->RegularField();
}

const Field& FieldController::cellsList() { return GetField(Mode()); }

int FieldController::firstFreeCellId() { return GetFirstFreeCellId(Mode()); }

int FieldController::GetFirstFreeCellId(GameMode mode) {
    int id = 0;
    for (const auto& cell : GetField(mode)) {
        // The counter advances even for a cell whose object is gone, which keeps c equal to the
        // cell's index.
        const int c = id++;
        if (cell && !Field::chipIn(cell.get()) && !OffersController::offerOnCell(c, mode)) return c;
    }
    return -1;
}

int FieldController::freeCellNearest(engine::Vector3 here) {
    const GameMode mode = Mode();
    int best = -1;
    float bestDistance = 100000;
    int id = 0;
    for (const auto& ref : cellsList()) {
        const int cell = id++;
        engine::GameObject* go = ref.get();
        if (!go || Field::chipIn(go) || OffersController::offerOnCell(cell, mode)) continue;
        const float d = engine::Vector3::Distance(go->transform().position(), here);
        // The strict comparison leaves a tie with the lower id. A cell 100000 or more units away
        // is not chosen.
        if (d < bestDistance) {
            bestDistance = d;
            best = cell;
        }
    }
    return best;
}

int FieldController::freeCellNearest(int cell) {
    // Checking the range first avoids the error that Field logs for a bad id; such an id falls
    // back to the first free cell.
    engine::GameObject* go = cell >= 0 && cell < cellsList().size() ? cellsList()[cell] : nullptr;
    return go ? freeCellNearest(go->transform().position()) : firstFreeCellId();
}

// ---- set-up ----

void FieldController::init(const FieldConfig* fieldConf, bool createForce) {
    if (Chip::lastId() == -1 || createForce) {
        Debuger::Log("FieldController init: new board " + fn2());
        ForceInit(fieldConf);
        return;
    }
    Debuger::Log("FieldController init: saved chips " + fn2());
    std::string listed;
    for (const auto& id : ItemsController::chipsIds()) listed += (listed.empty() ? "" : ",") + id;
    engine::Log::Error("len----------------------->" + listed);
    // A copy: loading may drop entries that cannot be loaded ever again.
    const std::vector<std::string> ids = ItemsController::chipsIds();
    std::set<int> seen;
    for (const auto& entry : ids) {
        if (entry.empty()) continue;
        int id = -1;
        // An entry that is no number, or a negative one, is skipped but stays in the list; only
        // repeated ones are removed here.
        if (!engine::TryParse(entry, id) || id < 0) {
            engine::Log::Warning("FieldController init: chip id '" + entry + "' is not a number; skipped");
            continue;
        }
        if (!seen.insert(id).second) {
            // Listed twice: one chip, one object. The extra entry goes so a removal leaves none behind.
            engine::Log::Warning("FieldController init: chip " + entry + " is listed twice");
            ItemsController::removeChipsIds(entry);
            continue;
        }
        Chip::init(id);
    }
}

void FieldController::ForceInit(const FieldConfig* fieldConf) {
    if (!fieldConf) {
        engine::Log::Error("FieldController ForceInit: no layout");
        return;
    }
    const int width = widthField();
    const int height = heightField();
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            const FieldConfig::StartItem* start = fieldConf->at(i, j);
            if (!start || !start->item) {
                engine::Log::Info("FieldController ForceInit: cell " + std::to_string(j + width * i) +
                                  " starts empty");
                continue;
            }
            // The cell id counts along the rows by the board's width, not the layout's: with width
            // 7, row 2 and column 3 give 3 + 7 * 2 = 17.
            Chip* chip = Chip::create(start->item, j + width * i, start->trash);
            if (!chip) continue;
            if (start->trash == 0) chip->trash(0);  // every start cell stores its cover
            searchHint(chip, true, false);
        }
    }
}

// ---- the merge hint ----

namespace {

bool shown(Chip* chip) { return chip && chip->gameObject()->activeInHierarchy() && !chip->gameObject()->destroyPending(); }

// A boxed chip can't pair, while a webbed one can; findHint then asks that at least one of the two
// be open.
bool canPair(Chip* chip) {
    return chip && chip->item && chip->trash() != 2 && !chip->isBubble() && chip->inField() && shown(chip) &&
           !chip->claiming();
}

}  // namespace

void FieldController::setHint(Chip* first, Chip* second) {
    s().hintChip1 = first;
    s().hintChip2 = second;
}

void FieldController::resetHintChip(Chip* chip, bool needAnim) {
    FieldController* controller = instance();
    if (!chip || !controller || !controller->gameObject()->activeInHierarchy()) return;
    controller->StartCoroutine(findHintCoroutine(chip, needAnim));
}

engine::Routine FieldController::findHintCoroutine(engine::Ref<Chip> chip, bool needAnim) {
    co_await engine::WaitForSecondsRealtime(1.5f);
    // The chip may have gone during the wait, so it is held by Ref and looked up again here.
    Chip* c = chip.get();
    if (!c || c->gameObject()->destroyPending()) co_return;
    // A pulse stopped midway can leave the chip at another size, so the scale is reset after the
    // stop and before a new pulse begins.
    c->stopAnimations();
    c->transform().localScale = {1, 1, 1};
    if (needAnim) c->hintAnim();
}

void FieldController::showHint(Chip* first, Chip* second) {
    if (!first || !second) return;
    // The old pair is read from the shared state, so it must be reset before setHint overwrites
    // it.
    resetHintChip(hintChip1(), false);
    resetHintChip(hintChip2(), false);
    setHint(first, second);
    resetHintChip(first, true);
    resetHintChip(second, true);
}

// Takes the first fitting partner in list order. The chip itself isn't put through canPair, so
// callers have to rule out boxed, hidden or claimed chips first.
bool FieldController::findHint(Chip* chip) {
    if (!chip || !chip->item) return false;
    Chip* partner = nullptr;
    for (const auto& ref : ItemsController::chips()) {
        Chip* other = ref.get();
        // the item first: it is the cheap test, and rules out nearly every chip
        if (other == chip || !other || !other->item || (other->item != chip->item && other->item->id != chip->item->id))
            continue;
        if (!canPair(other)) continue;
        partner = other;
        break;
    }
    if (!partner || (chip->trash() == 1 && partner->trash() == 1)) return false;
    showHint(chip, partner);
    engine::Log::Info("Find hint: cell = " + std::to_string(chip->cellId()) + " " + chip->item->title +
                      ", cell2 = " + std::to_string(partner->cellId()) + " " + partner->item->title);
    return true;
}

void FieldController::searchHint(Chip* chip, bool fromCreate, bool fromMove) {
    if (!chip || !chip->item || chip->trash() == 2 || chip->isBubble()) return;
    // Badges are refreshed before the test for a next item, so a chip at the end of its chain
    // still updates them.
    if (!fromMove) Badge::updateView(BadgeType::All);
    if (!chip->item->next()) return;

    if (fromCreate && !fromMove) {
        Chip* a = hintChip1();
        Chip* b = hintChip2();
        // A pair lying wholly in lower cells is kept: with the pair in cells 3 and 5, a chip
        // created in cell 12 changes nothing, while one in cell 4 goes on to the search.
        if (a && b && a->cellId() < chip->cellId() && b->cellId() < chip->cellId()) return;
        if (chip->inField() && canPair(chip)) findHint(chip);
        return;
    }
    // Removing a chip outside the pair leaves the pair as it was, so no new search is needed.
    if (!fromMove && chip != hintChip1() && chip != hintChip2()) return;
    refreshHint();
}

void FieldController::refreshHint() {
    resetHintChip(hintChip1(), false);
    resetHintChip(hintChip2(), false);
    setHint(nullptr, nullptr);
    std::vector<Chip*> candidates;
    for (const auto& ref : ItemsController::chips())
        if (Chip* c = ref.get(); c && shown(c)) candidates.push_back(c);
    // Sorting gives the chip in the lowest cell the first try. The first success ends the search,
    // and without one the pair stays empty.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](Chip* x, Chip* y) { return x->cellId() < y->cellId(); });
    for (Chip* c : candidates) {
        if (!c->item || !c->item->next() || c->isBubble()) continue;
        if (c->inField() && c->trash() != 2 && !c->claiming() && findHint(c)) return;
    }
}
