#pragma once
#include <optional>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/board/Field.h"
#include "game/board/GameMode.h"

struct FieldConfig;
class Chip;

// The board controller: the regular and the event board, the board the current game mode works on,
// the set-up of a board from its layout or from the saved chips, the first free cell, and the merge
// hint pair. The board is saved chip by chip (Chip), never as a whole.
class FieldController : public engine::Behaviour {
public:
    // World units of the board's drawing space, in design pixels (about one cell with its gap): the
    // drag's distances are counted in them.
    static constexpr float kWorldUnit = 132;

    static FieldController* instance();
    // Event while the player is inside the event room, else Regular.
    static GameMode Mode();

    // Prefix of the chip record keys (empty on both boards).
    static const std::string& fn();
    static void setFn(std::string value);
    // Name of the active board: "EVENT_" while the event board is active, else empty.
    static const std::string& fn2();
    static void setFn2(std::string value);
    // The event board has been built in this run.
    static bool fieldEventInitialized();
    static void setFieldEventInitialized(bool on);

    // Columns and rows of the board, set when the screens come up.
    static int widthField();
    static void setWidthField(int columns);
    static int heightField();
    static void setHeightField(int rows);

    // Sets up the active board: its saved chips, or the layout when no chip was ever made or
    // createForce is set.
    static void init(const FieldConfig* fieldConf, bool createForce);
    // Lays the layout out on the active board (chips already there stay).
    static void ForceInit(const FieldConfig* fieldConf);

    // The first free cell of the current board; -1 when every cell holds a chip or an offer.
    // The free cell of the active board nearest to a point (lower ids first on ties), or to a cell, which
    // is itself when free; -1 for none.
    static int freeCellNearest(engine::Vector3 world);
    static int freeCellNearest(int cell);
    static int firstFreeCellId();
    static int GetFirstFreeCellId(GameMode mode);

    // The board of the current mode, and of a given one. Built on first use; an empty board before the
    // controller exists.
    static const Field& cellsList();
    static const Field& GetField(GameMode mode);
    const Field& RegularField();
    const Field& EventField();

    // The merge-hint pair (none, or two chips that could merge).
    static Chip* hintChip1();
    static Chip* hintChip2();
    // Refreshes the pair after a change of chip: created (true, false), moved or swapped (true, true),
    // removed or put into the inventory (false, false).
    static void searchHint(Chip* chip, bool fromCreate, bool fromMove);
    // Drops the pair and searches the shown board again from its lowest cell. The board screen asks for
    // it when it comes up without a pair, since a board set up while hidden could find none.
    static void refreshHint();
    // Looks for a partner of chip; when one is found the two become the pair.
    static bool findHint(Chip* chip);
    // The two become the pair, pulsing as a found pair does.
    static void showHint(Chip* first, Chip* second);
    // After 1.5 real seconds the chip's running animations end and, with needAnim, its pulse starts.
    static engine::Routine findHintCoroutine(engine::Ref<Chip> chip, bool needAnim);

    // Editor-set.
    FieldConfig* fieldConfig = nullptr;       // the regular board's layout
    FieldConfig* fieldHorizConfig = nullptr;  // the landscape layout
    engine::Ref<engine::GameObject> cells1;   // the regular board's grid
    engine::Ref<engine::GameObject> cells2;   // the event board's grid
    engine::Ref<engine::GameObject> gameUI;   // the board rectangle drags are computed in

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void setHint(Chip* first, Chip* second);
    static void resetHintChip(Chip* chip, bool needAnim);

    std::optional<Field> _regularField;
    std::optional<Field> _eventField;

    struct State {
        engine::Ref<FieldController> instance;
        std::string fn;
        std::string fn2;
        bool fieldEventInitialized = false;
        int widthField = 7;
        int heightField = 9;
        engine::Ref<Chip> hintChip1;
        engine::Ref<Chip> hintChip2;
        Field empty;
    };
    static State& s() { return engine::App::statics<State>(); }
};
