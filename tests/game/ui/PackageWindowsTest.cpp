/*
 * Checks windows built from UI packages that the fixture writes as small JSON files into a
 * temporary content folder. The fixture starts the app on that folder, registers the scene
 * templates and then initialises the layers, which also asks for the mask. Tests show windows
 * through BaseSprite::Show and then run frames, because a first-time package and the mask arrive
 * only once a frame has run. Results are read from TestWindow's counters, the children of the
 * sprite layer, the mask count ChildrenNum, the record of asset loads and the log. The rest covers
 * the listeners of BaseVo and the timers a window owns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/toolkit/GRoot.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/BaseSprite.h"
#include "game/ui/BaseVo.h"
#include "game/ui/UILayerManager.h"
#include "tests/support/GameFixture.h"

using engine::GComponent;
using engine::GRoot;
using ZQ::Scripts::Core::UILayerManager;

namespace {

// Address prefix shared by write(), which puts the file under it, and loadsOf(), which looks for
// the same address in the load record. The two must agree or the load counts stay at 0.
const std::string kUI = "Assets/ZQ/_Resources/UI/";

// The bytes of a package with a single component, Win. The name is pasted into the JSON unescaped,
// so it must hold no quotes or backslashes; "TestUI" gives the id "id_TestUI".
std::string packageFile(const std::string& name) {
    return R"({"name": ")" + name + R"(", "id": "id_)" + name + R"(", "items": [
        {"id": "c_win", "name": "Win", "type": "component", "width": 1080, "height": 1920, "children": [
            {"name": "bg", "type": "graph", "x": 0, "y": 0, "width": 1080, "height": 1920},
            {"name": "closeBtn", "type": "button", "x": 960, "y": 20, "width": 100, "height": 100}]}]})";
}

// A window of component "Win" that counts what the base asked of it.
class TestWindow : public BaseSprite {
public:
    // The counters declared below are initialised before this body runs, so the callback can count
    // even when the package is already loaded and the window is built at once.
    TestWindow(const std::string& package, bool mask) {
        CreateUI(
            package, "Win",
            [this](const std::any& data) {
                ++created;
                // Stays false when the window is created without data, as in each test here.
                createdWithData = data.has_value();
            },
            mask);
    }
    void AddEvents() override { ++added; }
    void RemoveEvents() override { ++removed; }
    int created = 0, added = 0, removed = 0;
    bool createdWithData = false;
};

class PackageWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto o = testing_support::quietOptions();
        // The content folder has to be in the options before the app is constructed from them.
        o.contentDir = dir.path().string();
        app = std::make_unique<engine::App>(o);
        registerGameScenes(app->scenes());  // the mask's template
        write("TestUI", packageFile("TestUI"));
        // Asks for the mask, so it comes after the template is registered. The mask itself is in
        // only after the first frame.
        layers()->InitLayer();
    }
    // Puts a package where the app will look for it, replacing an earlier file of that name. The
    // stream is a temporary that closes at the end of its statement, so the file is complete on
    // return.
    void write(const std::string& package, const std::string& bytes) {
        auto p = dir.path() / "Catalog" / (kUI + package + "_fui.bytes");
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static UILayerManager* layers() { return UILayerManager::instance(); }
    static GComponent* sprite() { return layers()->GetLayer(UILayer::Sprite); }
    // Counts requests for the package, failed ones included: a failed load followed by a good one
    // gives 2.
    static int loadsOf(const std::string& package) {
        auto& loads = engine::AssetCatalog::record().assetLoads;
        return static_cast<int>(std::count(loads.begin(), loads.end(), kUI + package + "_fui.bytes"));
    }
    // Mask is empty until its load ends, so it is tested before it is asked for its state.
    bool maskShown() const { return layers()->Mask && layers()->Mask->activeSelf(); }

    // Declared before the app, so it is destroyed after it and the folder outlives everything that
    // reads from it.
    testing_support::TempDir dir;
    std::unique_ptr<engine::App> app;
};

TEST_F(PackageWindowsTest, LayersComeInOrderOnceAndTheMaskLoadsHidden) {
    GRoot& root = GRoot::inst();
    ASSERT_EQ(root.numChildren(), 4);
    const char* names[] = {"Sprite", "Window", "Top", "Guide"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(root.GetChildAt(i)->name, names[i]);
        EXPECT_EQ(layers()->GetLayer(i), root.GetChildAt(i));
    }
    EXPECT_EQ(layers()->GetLayer(UILayer::Top), root.GetChildAt(2));
    // Valid layers are 0 to 3; an index just past either end gives null.
    EXPECT_EQ(layers()->GetLayer(4), nullptr);
    EXPECT_EQ(layers()->GetLayer(-1), nullptr);
    layers()->InitLayer();  // the layers stay as they are
    EXPECT_EQ(root.numChildren(), 4);

    // The completion message checked below begins with this same text, so the check proves the
    // start of the load only here, before a frame has run.
    EXPECT_TRUE(engine::Log::Contains("加载MASK", engine::LogLevel::Error));
    EXPECT_FALSE(layers()->Mask);
    layers()->CheckChildren();  // before the mask has loaded: nothing to show
    app->runFrames(1);
    ASSERT_TRUE(layers()->Mask);
    EXPECT_FALSE(layers()->Mask->activeSelf());
    // The mask hangs on the layer's display object and is not one of the layer's GComponent
    // children. That is why windows are found at child index 0 and 1 even with the mask loaded.
    EXPECT_EQ(layers()->Mask->parent(), sprite()->displayObject());
    EXPECT_TRUE(engine::Log::Contains("加载MASK完成", engine::LogLevel::Error));
    EXPECT_EQ(engine::AssetCatalog::useCount(UILayerManager::kMaskAddress), 0);  // the template is given back
}

TEST_F(PackageWindowsTest, BuildsFullScreenOnTheSpriteLayerAndDisposesOnce) {
    // Held weakly so that the test does not keep the window alive. The raw pointer below is good
    // only until the frame after dispose().
    std::weak_ptr<TestWindow> weak = BaseSprite::Show<TestWindow>("TestUI", false);
    auto* w = weak.lock().get();
    EXPECT_FALSE(w->built());  // its package is on its way
    EXPECT_EQ(BaseSprite::openCount(), 1);
    app->runFrames(1);
    ASSERT_TRUE(w->built());
    ASSERT_TRUE(w->mainView);
    EXPECT_EQ(w->mainView->parent(), sprite());
    EXPECT_EQ(w->mainView->size(), GRoot::inst().size());
    EXPECT_EQ(w->added, 1);
    EXPECT_EQ(w->created, 1);
    EXPECT_FALSE(w->createdWithData);
    EXPECT_FALSE(w->call);  // the creation callback is called once and let go

    // a later window of a loaded package is built at once, above the first
    auto second = BaseSprite::Show<TestWindow>("TestUI", false);
    EXPECT_TRUE(second->built());
    EXPECT_EQ(sprite()->GetChildIndex(second->mainView.get()), 1);
    EXPECT_EQ(loadsOf("TestUI"), 1);

    // A reference of the test's own, to tell the view being destroyed from the window merely
    // clearing its mainView.
    engine::Ref<GComponent> view = w->mainView;
    w->dispose();
    w->dispose();
    EXPECT_FALSE(view);
    EXPECT_FALSE(w->mainView);
    // The second dispose() does nothing: the listeners came off once, and the one child and one
    // open window left are the second window's.
    EXPECT_EQ(w->removed, 1);
    EXPECT_EQ(sprite()->numChildren(), 1);
    EXPECT_EQ(BaseSprite::openCount(), 1);
    EXPECT_FALSE(weak.expired());  // it may still be running its own callback
    app->runFrames(1);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(second->built());
}

// Masked windows raise the count once each and give it back once each, whatever the order.
TEST_F(PackageWindowsTest, MaskCountAcrossTwoWindowsDisposedInEitherOrderAndTwice) {
    app->runFrames(1);  // the mask is in
    for (bool firstFirst : {true, false}) {
        SCOPED_TRACE(firstFirst ? "first disposed first" : "second disposed first");
        auto a = BaseSprite::Show<TestWindow>("TestUI", true);
        auto plain = BaseSprite::Show<TestWindow>("TestUI", false);
        auto b = BaseSprite::Show<TestWindow>("TestUI", true);
        app->runFrames(1);
        ASSERT_TRUE(a->built() && b->built() && plain->built());
        // Two of the three windows are masked, so the count is 2. Closing the first of them twice
        // leaves 1 and the mask stays; closing the other twice leaves 0 and the mask goes. Ending
        // at 0 also lets the next round start level.
        EXPECT_EQ(layers()->ChildrenNum, 2);
        EXPECT_TRUE(maskShown());

        plain->dispose();  // one without the mask never touches the count
        EXPECT_EQ(layers()->ChildrenNum, 2);
        // The first round closes a and then b, the second b and then a.
        auto& first = firstFirst ? a : b;
        auto& second = firstFirst ? b : a;
        first->dispose();
        first->dispose();
        EXPECT_EQ(layers()->ChildrenNum, 1);
        EXPECT_TRUE(maskShown());
        second->dispose();
        second->dispose();
        EXPECT_EQ(layers()->ChildrenNum, 0);
        EXPECT_FALSE(maskShown());
    }
}

TEST_F(PackageWindowsTest, WindowsThatNeverBuiltNeverCountTowardTheMask) {
    // disposed while its package loads: the late load builds nothing
    auto early = BaseSprite::Show<TestWindow>("TestUI", true);
    early->dispose();
    // Enough frames for the load to end, so the zeros below come from the window being closed and
    // not from a package still on its way.
    app->runFrames(2);
    EXPECT_FALSE(early->built());
    EXPECT_EQ(early->created, 0);
    EXPECT_EQ(early->removed, 0);  // no listeners were put on
    EXPECT_EQ(layers()->ChildrenNum, 0);
    EXPECT_EQ(sprite()->numChildren(), 0);

    // closed by its own creation callback
    class Closing : public BaseSprite {
    public:
        // The package is loaded by now, so this window is built, runs its callback and closes
        // itself before Show returns, with no frame between. The mask count and the registry must
        // both come out at 0.
        Closing() {
            CreateUI(
                "TestUI", "Win", [this](const std::any&) { dispose(); }, true);
        }
    };
    auto closing = BaseSprite::Show<Closing>();
    EXPECT_TRUE(closing->hasDispose);
    EXPECT_EQ(layers()->ChildrenNum, 0);
    EXPECT_EQ(BaseSprite::openCount(), 0);

    // a component the package lacks
    class Missing : public BaseSprite {
    public:
        // The creation callback may be null. The package is there but the component is not, so no
        // view is made and the mask count is not raised.
        Missing() { CreateUI("TestUI", "NoSuchWindow", nullptr, true); }
    };
    auto missing = BaseSprite::Show<Missing>();
    EXPECT_FALSE(missing->built());
    EXPECT_EQ(layers()->ChildrenNum, 0);
    // An unbuilt window never added to the count, so closing it must not take the count down to
    // -1.
    missing->dispose();
    EXPECT_EQ(layers()->ChildrenNum, 0);
    EXPECT_TRUE(engine::Log::Contains("window NoSuchWindow not built", engine::LogLevel::Error));
}

TEST_F(PackageWindowsTest, WindowAskedForWhileItsPackageLoadsIsBuiltWhenTheLoadEnds) {
    auto a = BaseSprite::Show<TestWindow>("TestUI", true);
    auto b = BaseSprite::Show<TestWindow>("TestUI", true);
    EXPECT_EQ(loadsOf("TestUI"), 1);  // one request for both
    EXPECT_FALSE(b->built());
    app->runFrames(1);
    ASSERT_TRUE(a->built());
    ASSERT_TRUE(b->built());
    // Waiting windows are built in the order they were asked for, so the later one lies on top.
    EXPECT_EQ(sprite()->GetChildIndex(a->mainView.get()), 0);
    EXPECT_EQ(sprite()->GetChildIndex(b->mainView.get()), 1);
    EXPECT_EQ(a->created + b->created, 2);
    EXPECT_EQ(layers()->ChildrenNum, 2);
    EXPECT_EQ(loadsOf("TestUI"), 1);
    // A loaded package is listed once, however many windows waited for it.
    EXPECT_EQ(BaseSprite::arr(), std::vector<std::string>{"TestUI"});
}

// A package that did not load, because its file was missing or did not read, blocks none of the windows
// asked for later.
TEST_F(PackageWindowsTest, FailedPackageLoadFollowedByAGoodOne) {
    for (bool fileMissing : {true, false}) {
        SCOPED_TRACE(fileMissing ? "missing file" : "unreadable file");
        // Each round has its own package name, so the loads counted at the end belong to that
        // round alone.
        const std::string pkg = fileMissing ? "LateUI" : "BrokenUI";
        // JSON cut off after the key: the file is found but does not parse.
        if (!fileMissing) write(pkg, "{\"name\": ");
        auto a = BaseSprite::Show<TestWindow>(pkg, true);
        auto b = BaseSprite::Show<TestWindow>(pkg, true);  // waiting on the same load
        app->runFrames(2);
        EXPECT_FALSE(a->built());
        EXPECT_FALSE(b->built());
        EXPECT_EQ(a->created + b->created, 0);
        EXPECT_EQ(layers()->ChildrenNum, 0);
        EXPECT_TRUE(std::find(BaseSprite::arr().begin(), BaseSprite::arr().end(), pkg) ==
                    BaseSprite::arr().end());
        EXPECT_TRUE(engine::Log::Contains("window Win not built: package " + pkg + " did not load",
                                          engine::LogLevel::Error));
        // they closed as windows do, and the registry let go of them
        EXPECT_TRUE(a->hasDispose);
        EXPECT_TRUE(b->hasDispose);
        EXPECT_EQ(BaseSprite::openCount(), 0);

        // The file is now good. The failed attempt must not be remembered as loaded or as still
        // loading, so the next window starts a new request, the second for this package.
        write(pkg, packageFile(pkg));
        auto c = BaseSprite::Show<TestWindow>(pkg, true);
        app->runFrames(1);
        EXPECT_TRUE(c->built());
        EXPECT_EQ(c->created, 1);
        EXPECT_EQ(layers()->ChildrenNum, 1);
        EXPECT_FALSE(a->built());  // the failed ones stay unbuilt
        EXPECT_EQ(loadsOf(pkg), 2);
        c->dispose();
        // These two closed themselves when the load failed. Closing them again must leave the
        // count at 0, where c has just brought it.
        a->dispose();
        b->dispose();
        EXPECT_EQ(layers()->ChildrenNum, 0);
    }
}

TEST_F(PackageWindowsTest, EachWindowHasItsOwnModel) {
    auto a = BaseSprite::Show<TestWindow>("TestUI", false);
    auto b = BaseSprite::Show<TestWindow>("TestUI", false);
    // No frame has run yet, so a window has its model before its view is built.
    ASSERT_TRUE(a->vo && b->vo);
    EXPECT_NE(a->vo, b->vo);
    int heardA = 0, heardB = 0;
    a->vo->AddEventListener("REFRESH", Event_CallBack([&](const std::any&) { ++heardA; }));
    b->vo->AddEventListener("REFRESH", Event_CallBack([&](const std::any&) { ++heardB; }));
    // Keeps the model alive after the window drops it, so that its emptied listener list can still
    // be looked at.
    std::shared_ptr<BaseVo> modelOfA = a->vo;
    a->dispose();
    EXPECT_FALSE(a->vo);
    EXPECT_TRUE(modelOfA->callbackList.empty());
    b->vo->DispatchEvent("REFRESH", {});
    EXPECT_EQ(heardB, 1);
    EXPECT_EQ(heardA, 0);

    // a model the subclass brings is the one it keeps
    class WithModel : public BaseSprite {
    public:
        // The model is set before CreateUI, so the window already has one when its creation starts
        // and must not swap it for a new one.
        explicit WithModel(std::shared_ptr<BaseVo> model) {
            vo = std::move(model);
            CreateUI("TestUI", "Win", nullptr, false);
        }
    };
    auto model = std::make_shared<BaseVo>();
    EXPECT_EQ(BaseSprite::Show<WithModel>(model)->vo, model);
}

TEST(BaseVoTest, ListenersByName) {
    BaseVo vo;
    std::vector<std::string> heard;
    // Kept in variables because the same callbacks are handed to RemoveEventListener later.
    Event_CallBack first(
        [&](const std::any& s) { heard.push_back("first " + std::any_cast<std::string>(s)); });
    Event_CallBack second([&](const std::any&) { heard.push_back("second"); });
    vo.AddEventListener("A", first);
    vo.AddEventListener("A", second);
    vo.AddEventListener("A", second);            // twice: runs twice
    vo.AddEventListener("B", Event_CallBack());  // an empty listener makes no entry
    // The list counts event names and not listeners: "A" has three listeners but is one entry.
    ASSERT_EQ(vo.callbackList.size(), 1u);
    // The payload has to be a std::string object. A bare literal would be stored as const char*
    // and the any_cast in the first listener would throw.
    vo.DispatchEvent("A", std::string("x"));
    EXPECT_EQ(heard, (std::vector<std::string>{"first x", "second", "second"}));

    heard.clear();
    vo.DispatchEvent("missing", {});
    // One call takes off one registration. "A" holds first, second, second; after these two
    // removals a single second is left, so the next dispatch is heard once.
    vo.RemoveEventListener("A", second);
    vo.RemoveEventListener("A", first);
    vo.DispatchEvent("A", std::string("y"));
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
    vo.RemoveEventListener("A", second);
    EXPECT_TRUE(vo.callbackList.empty());  // the name goes with its last listener
    vo.RemoveEventListener("A", second);   // nothing left to remove: no harm

    vo.AddEventListener("A", first);
    vo.AddEventListener("B", second);
    vo.Dispose();
    EXPECT_TRUE(vo.callbackList.empty());
}

TEST(BaseVoTest, AFailingListenerIsLoggedAndTheDispatcherGoesOn) {
    engine::App app(testing_support::quietOptions());
    BaseVo vo;
    int after = 0;
    vo.AddEventListener("A", Event_CallBack([](const std::any&) { throw std::runtime_error("boom"); }));
    vo.AddEventListener("A", Event_CallBack([&](const std::any&) { ++after; }));
    // The exception is caught and logged inside DispatchEvent, so the caller carries on, but the
    // listeners after the failing one are skipped and the counter stays 0.
    EXPECT_NO_THROW(vo.DispatchEvent("A", {}));
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(engine::Log::Contains("listener of A failed: boom", engine::LogLevel::Error));
}

TEST_F(PackageWindowsTest, TimersRunOnScheduleAndDisposeCancelsThem) {
    auto w = BaseSprite::Show<TestWindow>("TestUI", false);
    app->runFrames(1);
    int frames = 0, loops = 0, begun = 0, counted = 0, once = 0;
    std::any seen;
    w->doFrame([&](const std::any&) { ++frames; });
    int loop = w->doLoop(0.5f, [&](const std::any&) { ++loops; });
    // Runs the callback at once and then at each interval, handing it the last argument, here an
    // int 7.
    w->doLoopBegin(
        1.0f,
        [&](const std::any& arg) {
            ++begun;
            seen = arg;
        },
        7);
    // Runs twice, at 0.25 and 0.5 seconds, and then no more.
    w->doNum(0.25f, 2, [&](const std::any&) { ++counted; });
    w->doOnce(3.0f, [&](const std::any&) { ++once; });
    EXPECT_EQ(begun, 1);  // at once
    EXPECT_EQ(std::any_cast<int>(seen), 7);
    EXPECT_EQ(w->timeList.size(), 5u);

    app->advance(1.0);
    // One second is 60 frames. The loop ran at 0.5 and 1.0 seconds, and doLoopBegin once at the
    // start and once at 1.0.
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(loops, 2);
    EXPECT_EQ(begun, 2);
    EXPECT_EQ(counted, 2);
    w->clearTimer(loop);
    // Five entries less the cleared loop. The counted timer has finished its two runs, but its
    // entry is still in the list.
    EXPECT_EQ(w->timeList.size(), 4u);
    app->advance(1.0);
    EXPECT_EQ(loops, 2);
    EXPECT_EQ(counted, 2);

    w->dispose();  // the 3-second timer is still waiting
    EXPECT_TRUE(w->timeList.empty());
    // Goes past the 3-second mark, from 2 to 4 seconds. The totals stay at those of the first two
    // seconds: 120 frames, and 1 + 2 runs of doLoopBegin.
    app->advance(2.0);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(begun, 3);
    EXPECT_EQ(w->doOnce(0.1f, [&](const std::any&) { ++once; }), 0);  // a closed window starts none
}

TEST_F(PackageWindowsTest, LoopBeginStillRunsOnceWhenTheWindowClosesBeforeTheFirstInterval) {
    auto w = BaseSprite::Show<TestWindow>("TestUI", false);
    app->runFrames(1);
    int begun = 0;
    w->doLoopBegin(1.0f, [&](const std::any&) { ++begun; });
    w->dispose();
    app->advance(2.0);
    EXPECT_EQ(begun, 1);

    // closing from inside that first call leaves no loop behind
    auto v = BaseSprite::Show<TestWindow>("TestUI", false);
    int calls = 0;
    // The callback closes the window while doLoopBegin is still running, so the window has to be
    // checked again before the loop starts. The result 0 means that no timer was made.
    EXPECT_EQ(v->doLoopBegin(0.1f,
                             [&](const std::any&) {
                                 ++calls;
                                 v->dispose();
                             }),
              0);
    app->advance(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(PackageWindowsTest, SetActiveShowsAndHidesTheView) {
    auto w = BaseSprite::Show<TestWindow>("TestUI", false);
    w->SetActive(false);  // nothing to hide yet
    app->runFrames(1);
    w->SetActive(false);
    EXPECT_FALSE(w->mainView->visible());
    w->SetActive(true);
    EXPECT_TRUE(w->mainView->visible());
}

}  // namespace
