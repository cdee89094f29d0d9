/*
 * Reports memory in megabytes, read through sysconf on first use and cached in State unless a
 * value was set before.
 */
#include "engine/device/SystemInfo.h"

#include <unistd.h>

#include "engine/core/App.h"

namespace engine {

namespace {
SystemInfo::State& s() {
    return App::statics<SystemInfo::State>();
}
}  // namespace

int SystemInfo::systemMemorySize() {
    auto& st = s();
    if (st.systemMemorySize < 0) {
        long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
        // sysconf gives -1 on failure; that is cached as 0, so the read isn't repeated.
        long long mb = pages > 0 && size > 0 ? static_cast<long long>(pages) * size / (1024 * 1024) : 0;
        st.systemMemorySize = mb > 0x7fffffffLL ? 0x7fffffff : static_cast<int>(mb);
    }
    return st.systemMemorySize;
}

void SystemInfo::SetSystemMemorySize(int megabytes) {
    // A negative value would read as not yet known and bring back the machine's figure.
    s().systemMemorySize = megabytes < 0 ? 0 : megabytes;
}

}  // namespace engine
