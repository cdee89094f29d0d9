#pragma once
#include <string>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"

struct FieldConfig;

// The board controller. Holds which board the chips belong to while the player switches between the
// story board and the event board.
class FieldController : public engine::Behaviour {
public:
    // Prefix of the chip record keys (empty on both boards).
    static const std::string& fn();
    static void setFn(std::string value);
    // Name of the active board: "EVENT_" while the event board is active, else empty.
    static const std::string& fn2();
    static void setFn2(std::string value);
    // The event board has been built in this run.
    static bool fieldEventInitialized();
    static void setFieldEventInitialized(bool on);

    // Lays out a new board from the layout when createForce is set, else restores the saved chips.
    static void init(const FieldConfig* fieldConf, bool createForce);

    // Columns and rows of the board, set when the screens come up.
    static int widthField();
    static void setWidthField(int columns);
    static int heightField();
    static void setHeightField(int rows);

private:
    struct State {
        std::string fn;
        std::string fn2;
        bool fieldEventInitialized = false;
        int widthField = 0;
        int heightField = 0;
    };
    static State& s() { return engine::App::statics<State>(); }
};
