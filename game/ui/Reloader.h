#pragma once
#include "engine/core/Behaviour.h"

// Marks the developer's reload object; it does nothing.
class Reloader : public engine::Behaviour {};
