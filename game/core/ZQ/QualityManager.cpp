/*
 * Clears the premium flag on low-memory Android devices, then derives the frame rate from it;
 * nothing here sets the flag back to true.
 */
#include "game/core/ZQ/QualityManager.h"

#include "engine/device/Application.h"
#include "engine/device/SystemInfo.h"
#include "game/core/InitData.h"
#include "game/core/ZQ/ABManager.h"

namespace ZQ::Scripts::Core {

void QualityManager::CheckPhone() {
    if (ABManager::GetPlatformFolder() == "Android" && engine::SystemInfo::systemMemorySize() < 1536)
        InitData::SetIsPremiumPhone(false);
    // Read after the check above, so an Android device with 1024 MB gets 30 at once.
    engine::Application::setTargetFrameRate(InitData::IsPremiumPhone() ? 60 : 30);
}

}  // namespace ZQ::Scripts::Core
