#include "game/progression/LightningBakeObject.h"
