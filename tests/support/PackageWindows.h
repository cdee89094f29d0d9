#pragma once
#include <string>
#include <string_view>

#include "engine/toolkit/GComponent.h"

namespace testing_support {

// The topmost package window on the "Sprite" layer built from that component ("ui://CommonUI/RewardUI"),
// or null while none is open.
engine::GComponent* openWindow(std::string_view url);
// A child of a toolkit object by a path of names joined by "/"; null when one is missing.
engine::GObject* childAt(engine::GObject* from, const std::string& path);

}  // namespace testing_support
