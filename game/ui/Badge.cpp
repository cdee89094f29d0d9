#include "game/ui/Badge.h"

void Badge::updateView(BadgeType badgeType) { s().refreshed.Invoke(badgeType); }

engine::Event<BadgeType>& Badge::Refreshed() { return s().refreshed; }
