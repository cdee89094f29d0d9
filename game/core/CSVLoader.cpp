#include "game/core/CSVLoader.h"

// The tables arrive with the configuration work; until then there is nothing to load.
bool CSVLoader::LoadCSV() { return true; }
