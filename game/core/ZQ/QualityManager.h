#pragma once

namespace ZQ::Scripts::Core {

// Frame rate by device class.
class QualityManager {
public:
    // An Android device with less than 1536 MB is no premium phone; premium phones run at 60 frames a
    // second, the others at 30.
    static void CheckPhone();
};

}  // namespace ZQ::Scripts::Core
