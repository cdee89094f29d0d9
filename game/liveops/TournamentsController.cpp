#include "game/liveops/TournamentsController.h"

// One per run, like the other per-run state.
TournamentsController* TournamentsController::instance() { return &engine::App::statics<TournamentsController>(); }
