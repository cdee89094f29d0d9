/*
 * Checks for asset catalog updates at startup and shows the progress on a panel. Init starts
 * CheckUpdate, which goes on to Download or straight to Skip, and Skip calls the callback.
 * Meanwhile Update reads the flags the coroutines set, to limit the wait for initialisation and to
 * show download progress.
 */
#include "game/core/ZQ/ABManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/text/CompositeFormat.h"
#include "engine/tween/Tween.h"

namespace ZQ::Scripts::Core {

using engine::AssetCatalog;

void ABManager::Init(std::shared_ptr<Panel> ui, std::function<void()> cb) {
    callback = std::move(cb);
    // A caller without a panel gets a private one, so the later steps can write to it as usual.
    panel = ui ? std::move(ui) : std::make_shared<Panel>();
    panel->txt = "正在检测资源更新...";
    StartCoroutine(CheckUpdate());
}

engine::Routine ABManager::CheckUpdate() {
    checkingUpdate = true;
    // Named awaiters: g++ 12 mishandles a lambda temporary inside a co_await expression.
    auto init = AssetCatalog::InitializeAsync();
    engine::WaitUntil initialised([init] { return init.IsDone(); });
    co_await initialised;
    // The handle is not released automatically, since its status and result are read after the
    // wait; the last line of the routine releases it.
    auto check = AssetCatalog::CheckForCatalogUpdates(false);
    // The time limit in Update covers initialisation only, so it stops counting here.
    checkingUpdate = false;
    engine::WaitUntil checked([check] { return check.IsDone(); });
    co_await checked;
    // A failed check or an empty list goes on without a download.
    if (check.Status() == engine::AsyncOperationStatus::Succeeded && !check.Result().empty()) {
        needUpdate = true;
        needUpdateCatalogs = check.Result();
    }
    if (needUpdate)
        StartCoroutine(Download());
    else
        Skip();
    AssetCatalog::Release(check);
}

engine::Routine ABManager::Download() {
    isUpdating = true;
    updateHandle = AssetCatalog::UpdateCatalogs(needUpdateCatalogs, false);
    auto handle = updateHandle;
    engine::WaitUntil updated([handle] { return handle.IsDone(); });
    co_await updated;
    // Cleared before the release, because Update reads the handle's progress while this is set.
    isUpdating = false;
    AssetCatalog::Release(updateHandle);
    Skip();
}

void ABManager::Skip() {
    if (!panel) panel = std::make_shared<Panel>();
    panel->txt = "大多数广告可以跳过哦";
    panel->bar = 0;
    // The tween holds the panel weakly, so it does not keep it alive and does nothing to it once
    // it is gone.
    std::weak_ptr<Panel> weak = panel;
    engine::Tween::To(
        this,
        [weak] {
            auto p = weak.lock();
            return p ? p->bar : 0.0f;
        },
        [weak](float v) {
            if (auto p = weak.lock()) p->bar = v;
        },
        100.0f, 2.0f)
        .OnComplete([this] { enterMain = true; });
    // Runs at once, while the bar still needs its 2 seconds to reach 100; enterMain waits for the
    // bar.
    if (callback) callback();
}

void ABManager::Update() {
    if (checkingUpdate) {
        checkUpdateTime += engine::Time::deltaTime();
        if (checkUpdateTime > CHECKTIMEMAX) {
            checkingUpdate = false;
            // Stops the waiting CheckUpdate before moving on, otherwise it could finish later and
            // call Skip, and so the callback, a second time.
            StopAllCoroutines();
            Skip();
        }
    }
    if (isUpdating && panel) {
        // Scaled to the bar's 0 to 100 and truncated: 0.429 shows as 42.
        int p = static_cast<int>(updateHandle.PercentComplete() * 100);
        panel->txt = engine::Format("正在更新资源...{0}%", p);
        panel->bar = static_cast<float>(p);
    }
    if (enterMain) {
        // The back key is read here and left alone, so it does not reach the loading screen.
        (void)engine::Input::GetKeyDown(engine::KeyCode::Escape);
    }
}

void ABManager::CopyFile(const std::string& sourcePath, const std::string& filePath) {
    if (engine::Application::platform() != engine::Application::RuntimePlatform::Android) return;
    if (!nativeReady) nativeReady = true;  // "MyJar".init(currentActivity)
    engine::Log::Warning("MyJar.copyFile(" + sourcePath + ", " + filePath +
                         ") has no native side in this build");
}

std::optional<std::string> ABManager::GetPlatformFolder() {
    using P = engine::Application::RuntimePlatform;
    switch (engine::Application::platform()) {
        case P::OSXEditor:
            return "OSX";
        case P::WindowsPlayer:
            return "WindowsPlayer";
        // The Windows editor shares the Android folder. Platforms not listed give no value, which
        // callers must handle.
        case P::WindowsEditor:
        case P::Android:
            return "Android";
        case P::IPhonePlayer:
            return "iOS";
        default:
            return std::nullopt;
    }
}

}  // namespace ZQ::Scripts::Core
