#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/App.h"
#include "engine/device/Screen.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/GRoot.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/BaseSprite.h"
#include "game/ui/UILayerManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PackageWindows.h"
#include "tests/support/UiInput.h"

namespace ui_test {

// The common package's reward windows on the layers alone, without the main scene, and a count of
// the opener's close actions.
class RewardWindowTest : public ::testing::Test {
public:
    void SetUp() override {
        registerGameScenes(app.scenes());  // the modal mask's template
        ZQ::Scripts::Core::UILayerManager::instance()->InitLayer();
    }

    template <class W, class... Args>
    std::shared_ptr<W> open(Args&&... args) {
        auto w = BaseSprite::Show<W>(std::forward<Args>(args)...);
        app.runFrames(1);  // the package loads
        EXPECT_TRUE(w->built());
        return w;
    }
    // A tap where the toolkit object stands, as the finger gives it.
    void tapOn(const engine::GObject* o) { testing_support::tapGObject(app, o); }
    // A child of the window's view by a path of names joined by "/".
    static engine::GObject* child(const BaseSprite& w, const std::string& path) {
        return testing_support::childAt(w.mainView.get(), path);
    }

    engine::App app{testing_support::quietOptions()};
    int closed = 0;
    std::function<void()> onClose = [this] { ++closed; };
};

}  // namespace ui_test
