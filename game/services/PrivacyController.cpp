#include "game/services/PrivacyController.h"

#include "engine/core/App.h"
#include "game/core/SaveController.h"

bool PrivacyController::confirmed() { return engine::App::current().prefs().GetInt("PRIVACY_CONFIRMED", 1) != 0; }
void PrivacyController::setConfirmed(bool on) { SaveController::save("PRIVACY_CONFIRMED", on ? 1 : 0); }
