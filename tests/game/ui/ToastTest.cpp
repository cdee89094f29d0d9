/*
 * Opens short messages and a menu on the Sprite layer and checks what they show, whether they take
 * taps and when they close. Views are opened by name through JSManager::OpenModel or by type
 * through BaseSprite::Show. After a first opening the tests run a frame before they look for the
 * view, while a later toast whose package is loaded is there at once. The state is read from three
 * places: the children of the layer, BaseSprite::openCount() and UILayerManager's ChildrenNum.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/toolkit/GGraph.h"
#include "engine/toolkit/GRoot.h"
#include "game/core/JSManager.h"
#include "game/ui/BaseSprite.h"
#include "game/ui/TipsCsUI.h"
#include "game/ui/TipsUI.h"
#include "game/ui/UILayerManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

using engine::GComponent;
using engine::GObject;
using ZQ::Scripts::Core::UILayerManager;

namespace {

// May be null while the layers have not been set up, so tests that can get here before any view
// opened check it or call InitLayer first.
GComponent* sprite() {
    return UILayerManager::instance()->GetLayer(UILayer::Sprite);
}

// The toolkit object's centre as the finger sees it: screen pixels, origin bottom-left.
engine::Vector2 screenCentre(const GObject* o) { return testing_support::screenCentreOf(*o); }

// Counts the recorded loads whose path begins with the UI folder; rfind with position 0 matches at
// the very start and nowhere else. Tests compare the count before and after an action.
int uiLoads() {
    auto& loads = engine::AssetCatalog::record().assetLoads;
    return static_cast<int>(std::count_if(loads.begin(), loads.end(), [](const std::string& a) {
        return a.rfind("Assets/ZQ/_Resources/UI/", 0) == 0;
    }));
}

class ToastTest : public testing_support::GameFixture {
protected:
    void SetUp() override { boot(); }
    // The view on top of the window layer, or null.
    static GComponent* top() {
        GComponent* layer = sprite();
        // An empty layer is ruled out first, since numChildren() - 1 would be -1. The last child
        // is the one in front.
        if (!layer || layer->numChildren() == 0) return nullptr;
        return layer->GetChildAt(layer->numChildren() - 1)->asCom();
    }
};

TEST_F(ToastTest, OpenModelShowsTheToastWithoutInitAndItClosesItselfAfterItsTime) {
    // States the precondition: no script environment is running, and the toast has to open all the
    // same.
    ASSERT_FALSE(JSManager::instance()->jsEnv);
    JSManager::OpenModel("TipsUI", "版面已满");
    app->runFrames(1);
    GComponent* toast = top();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->resourceURL, "ui://CommonUI/TipsUI");
    EXPECT_EQ(toast->GetChild("txt")->text(), "The board is full") << "its English text";
    EXPECT_FALSE(toast->touchable());
    EXPECT_EQ(BaseSprite::openCount(), 1);
    // A toast is not counted here, unlike the menu in the last test, which raises the number to 1.
    EXPECT_EQ(UILayerManager::instance()->ChildrenNum, 0);

    // The Ref turns false once the view is gone, whereas the raw pointer must not be used after
    // that.
    engine::Ref<GComponent> view = toast;
    app->advance(1.5);
    EXPECT_TRUE(view);  // still showing
    app->advance(1.0);  // its animation (2 s) has ended
    EXPECT_FALSE(view);
    EXPECT_EQ(sprite()->numChildren(), 0);
    // The open count is read after one more frame; the view itself has already left the layer.
    app->runFrames(1);
    EXPECT_EQ(BaseSprite::openCount(), 0);
}

// The first toast opens at about 0 s and the second at 1.0 s, with 2 s each. At 2.2 s the first is
// gone and the second is 1.2 s old; at 3.2 s that one has ended too.
TEST_F(ToastTest, ToastsStackAndEachClosesOnItsOwnTime) {
    BaseSprite::Show<TipsUI>("正在充能");
    app->runFrames(1);
    app->advance(1.0);
    BaseSprite::Show<TipsUI>("完成第22个任务开启");  // its package is in: built at once
    ASSERT_EQ(sprite()->numChildren(), 2);
    // This text comes out as it was given, while the ones in the other tests appear in English.
    EXPECT_EQ(top()->GetChild("txt")->text(), "完成第22个任务开启");
    app->advance(1.2);
    ASSERT_EQ(sprite()->numChildren(), 1);
    EXPECT_EQ(top()->GetChild("txt")->text(), "完成第22个任务开启");
    app->advance(1.0);
    EXPECT_EQ(sprite()->numChildren(), 0);
}

// A tap on a toast reaches what lies under it; the touchable toast keeps it.
TEST_F(ToastTest, TapsPassThroughTheToastButNotTheTouchableOne) {
    for (bool touchable : {false, true}) {
        SCOPED_TRACE(touchable ? "TipsCsUI" : "TipsUI");
        // Nothing has been opened yet in the first round, so the layer may not exist.
        if (!sprite()) UILayerManager::instance()->InitLayer();
        auto* under = GObject::Create<engine::GGraph>();
        // Covers the 1080 by 1920 stage and is added before the toast, so it lies under the
        // toast's text wherever that stands.
        under->SetSize(1080, 1920);
        sprite()->AddChild(under);
        int taps = 0;
        under->onClick.Add([&] { ++taps; });
        if (touchable)
            BaseSprite::Show<TipsCsUI>("兑换成功");
        else
            BaseSprite::Show<TipsUI>("兑换成功");
        app->runFrames(1);
        // The graph and the toast.
        ASSERT_EQ(sprite()->numChildren(), 2);
        EXPECT_EQ(top()->touchable(), touchable);
        EXPECT_EQ(top()->GetChild("txt")->text(), "Code redeemed");
        testing_support::tap(*app, screenCentre(top()->GetChild("txt")));
        EXPECT_EQ(taps, touchable ? 0 : 1);
        app->advance(2.5);
        EXPECT_EQ(sprite()->numChildren(), 1);  // the toast went, whatever it took
        // The next round expects two children again, so the graph has to go. It also ends the use
        // of the click callback, which refers to this round's taps.
        under->Dispose();
    }
}

// Covers an empty name, unknown names and "tipsui", which differs from a valid name in case alone.
// Each is tried with and without text.
TEST_F(ToastTest, OpenModelOpensNothingForOtherNames) {
    int loads = uiLoads();
    int rootChildren = engine::GRoot::inst().numChildren();
    for (const char* name : {"", "ShowHands", "tipsui", "Unknown"}) {
        JSManager::OpenModel(name, "");
        JSManager::OpenModel(name, "text");
    }
    // Gives an opening that waits for a load the time to show up before the counts are compared.
    app->runFrames(2);
    EXPECT_EQ(BaseSprite::openCount(), 0);
    EXPECT_EQ(uiLoads(), loads);
    EXPECT_EQ(engine::GRoot::inst().numChildren(), rootChildren);
    if (sprite()) {
        EXPECT_EQ(sprite()->numChildren(), 0);
    }
}

// Unlike a toast, the menu has no time of its own here: it goes when its close button is tapped,
// and the layer's count falls back from 1 to 0.
TEST_F(ToastTest, MiniGameMenuOpensOverTheModalMaskAndClosesFromItsButton) {
    JSManager::OpenModel("ADPlayMainUI", "");
    app->runFrames(1);
    GComponent* menu = top();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->resourceURL, "ui://ADPlayUI/ADPlayMainUI");
    for (const char* child : {"bg", "title", "cloBtn", "btn2D", "btn3D", "btn3D2"})
        EXPECT_NE(menu->GetChild(child), nullptr) << child;
    EXPECT_NE(menu->GetChild("cloBtn")->asButton(), nullptr);
    // the room screen below takes no taps while it is open
    EXPECT_EQ(UILayerManager::instance()->ChildrenNum, 1);

    engine::Ref<GComponent> view = menu;
    testing_support::tap(*app, screenCentre(menu->GetChild("cloBtn")));
    EXPECT_FALSE(view);
    EXPECT_EQ(sprite()->numChildren(), 0);
    EXPECT_EQ(UILayerManager::instance()->ChildrenNum, 0);
    app->runFrames(1);
    EXPECT_EQ(BaseSprite::openCount(), 0);
}

}  // namespace
