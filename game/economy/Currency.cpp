#include "game/economy/Currency.h"

void Currency::InitCurrency() {}
