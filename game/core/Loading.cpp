/*
 * Runs the boot as a chain of coroutines: initialise the catalog, check for updates, fetch them if
 * there are any, then load the start-up scene. Each step is awaited through waitFor, which returns
 * when the step is done or its deadline has passed, so a failed or slow step still leads on to
 * Skip.
 */
#include "game/core/Loading.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using engine::AssetCatalog;
using engine::AsyncOperationStatus;

void Loading::Start() { StartCoroutine(CheckUpdate()); }

template <class T>
engine::Routine Loading::waitFor(const engine::AsyncOperationHandle<T>& handle, const char* step) {
    // Each call sets its own deadline: at 5 seconds a step, three slow steps hold the boot for
    // about 15 seconds.
    double deadline = engine::Time::realtimeSinceStartupAsDouble() + stepTimeoutSeconds;
    // The handle is captured by reference, so it must outlive the wait; the callers pass a local
    // of the waiting coroutine or a member.
    co_await engine::WaitUntil(
        [&handle, deadline] { return handle.IsDone() || engine::Time::realtimeSinceStartupAsDouble() >= deadline; });
    if (!handle.IsDone()) engine::Log::Warning(std::string(step) + " did not finish in time; starting without it");
}

engine::Routine Loading::CheckUpdate() {
    checkingUpdate = true;
    auto init = AssetCatalog::InitializeAsync();
    co_await waitFor(init, "catalog initialisation");

    auto check = AssetCatalog::CheckForCatalogUpdates(false);
    checkingUpdate = false;
    co_await waitFor(check, "catalog update check");

    // waitFor also returns at the deadline, so IsDone is asked before the status and the result
    // are read.
    if (check.IsDone() && check.Status() == AsyncOperationStatus::Succeeded) {
        engine::Log::Error("开始检测热更新");
        engine::Log::Error(std::to_string(check.Result().size()));
        if (!check.Result().empty()) {
            needUpdate = true;
            needUpdateCatalogs = check.Result();
        }
    }
    if (needUpdate)
        StartCoroutine(Download());
    else
        Skip();
    // Download works on the copy in needUpdateCatalogs, so it does not depend on this handle.
    AssetCatalog::Release(check);
}

engine::Routine Loading::Download() {
    engine::Log::Error("开始下载");
    updateHandle = AssetCatalog::UpdateCatalogs(needUpdateCatalogs, false);
    co_await waitFor(updateHandle, "catalog update");
    AssetCatalog::Release(updateHandle);
    Skip();
}

void Loading::Skip() { engine::SceneManager::LoadScene(kStartupScenePath); }
