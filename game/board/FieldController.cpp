#include "game/board/FieldController.h"

#include "game/board/FieldConfig.h"
#include "game/core/Debuger.h"

const std::string& FieldController::fn() { return s().fn; }
void FieldController::setFn(std::string value) { s().fn = std::move(value); }
const std::string& FieldController::fn2() { return s().fn2; }
void FieldController::setFn2(std::string value) { s().fn2 = std::move(value); }
bool FieldController::fieldEventInitialized() { return s().fieldEventInitialized; }
void FieldController::setFieldEventInitialized(bool on) { s().fieldEventInitialized = on; }

void FieldController::init(const FieldConfig* fieldConf, bool createForce) {
    if (!fieldConf) {
        Debuger::LogError("FieldController init: no board layout");
        return;
    }
    // The chips themselves arrive with the board; until then the set-up only says what it would do.
    Debuger::Log(createForce ? "FieldController init: new board " + fn2() : "FieldController init: saved chips " + fn2());
}

int FieldController::widthField() { return s().widthField; }
void FieldController::setWidthField(int columns) { s().widthField = columns; }
int FieldController::heightField() { return s().heightField; }
void FieldController::setHeightField(int rows) { s().heightField = rows; }
