/*
 * Checks how package descriptions are read into a registry and how their assets are asked for,
 * unloaded and released. The fixture's add registers a description together with a load callback
 * that only writes requests into a list, so no asset arrives by itself; tests that need a loaded
 * one put it into the item by hand. The registry belongs to UIPackage and not to the fixture, so a
 * package added in a test can be looked up by name or id until it is removed. Loading is tracked
 * per item, which is why the order of LoadItemAsset and UnloadAssets calls decides how many
 * requests are seen.
 */
#include "engine/toolkit/UIPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "tests/support/GameFixture.h"

using engine::PackageItemType;
using engine::UIPackage;

namespace {

// Seven entries, of which the last three are there to be refused: one without an id, one of an
// unknown type and one repeating the id img1. The first img1 must stay the one that counts, since
// the atlas and rectangle checks read it.
const char* kCommon = R"({
  "name": "CommonUI", "id": "cm01",
  "items": [
    {"id": "atlas0", "type": "atlas", "width": 512, "height": 256},
    {"id": "snd1", "name": "click", "type": "sound", "file": "snd1.wav"},
    {"id": "img1", "name": "icon_coin", "type": "image", "atlas": "atlas0", "x": 4, "y": 8, "width": 96, "height": 90},
    {"id": "cmp1", "name": "TipsUI", "type": "component", "width": 640, "height": 160,
     "controllers": [{"name": "c1", "pages": ["hidden", "shown"]}],
     "children": [
       {"name": "bg", "type": "image", "src": "img1", "x": 0, "y": 0, "width": 640, "height": 160},
       {"name": "txt", "type": "text", "x": 20.5, "y": 40, "width": 600, "height": 80, "text": "hello"},
       {"name": "btn", "type": "button", "src": "b1", "pkg": "Buttons"}
     ]},
    {"name": "no id", "type": "image"},
    {"id": "x1", "type": "spine"},
    {"id": "img1", "type": "image"}
  ]})";

// One request as the load callback received it, so that tests can check what was asked for as well
// as how often.
struct Ask {
    std::string name, ext;
    PackageItemType type;
};

class UIPackageTest : public ::testing::Test {
protected:
    // The second argument stays "CommonUI" whatever the description says, so log messages about
    // unreadable text can be matched even when no name could be read from it.
    UIPackage* add(const char* descriptor = kCommon) {
        return UIPackage::AddPackage(descriptor, "CommonUI",
                                     [this](const std::string& n, const std::string& e, PackageItemType t,
                                            const std::shared_ptr<engine::PackageItem>&) {
                                         // Nothing is handed back to the item here, so it stays in
                                         // its loading state until a test changes that.
                                         asks.push_back({n, e, t});
                                     });
    }
    engine::App app{testing_support::quietOptions()};
    std::vector<Ask> asks;
};

TEST_F(UIPackageTest, ReadsItemsAndComponentDescriptions) {
    UIPackage* pkg = add();
    ASSERT_NE(pkg, nullptr);
    EXPECT_EQ(pkg->name(), "CommonUI");
    EXPECT_EQ(pkg->id(), "cm01");
    ASSERT_EQ(pkg->items().size(), 4u);  // the nameless, the unknown kind and the second img1 are left out
    // Positions in the log count from zero, so item 4 is the fifth entry.
    EXPECT_TRUE(engine::Log::Contains("item 4 left out: no id", engine::LogLevel::Warning));
    EXPECT_TRUE(engine::Log::Contains("unknown type \"spine\"", engine::LogLevel::Warning));
    EXPECT_TRUE(engine::Log::Contains("a second item of the id img1", engine::LogLevel::Warning));

    auto atlas = pkg->GetItem("atlas0");
    EXPECT_EQ(atlas->type, PackageItemType::Atlas);
    EXPECT_EQ(atlas->name, "atlas0");  // the id when no name is given
    // With no "file" given, an atlas falls back to its id with .png added; the sound below names
    // its file itself.
    EXPECT_EQ(atlas->file, "atlas0.png");
    EXPECT_EQ(atlas->width, 512);
    auto image = pkg->GetItemByName("icon_coin");
    EXPECT_EQ(image->atlas, "atlas0");
    EXPECT_EQ(image->rect, (engine::Rect{4, 8, 96, 90}));
    EXPECT_EQ(pkg->GetItemByName("click")->file, "snd1.wav");

    auto tips = pkg->GetItemByName("TipsUI");
    ASSERT_EQ(tips->controllers.size(), 1u);
    EXPECT_EQ(tips->controllers[0].pages, (std::vector<std::string>{"hidden", "shown"}));
    ASSERT_EQ(tips->children.size(), 3u);
    EXPECT_EQ(tips->children[1].name, "txt");
    EXPECT_EQ(tips->children[1].type, "text");
    EXPECT_EQ(tips->children[1].position, (engine::Vector2{20.5f, 40}));
    EXPECT_EQ(tips->children[1].size, (engine::Vector2{600, 80}));
    EXPECT_EQ(tips->children[1].text, "hello");
    // References are stored as written. No package called Buttons is registered here, so reading a
    // description does not need the packages it points to.
    EXPECT_EQ(tips->children[2].src, "b1");
    EXPECT_EQ(tips->children[2].pkg, "Buttons");
    EXPECT_EQ(pkg->GetItem("nope"), nullptr);
}

TEST_F(UIPackageTest, FilesThatDoNotReadRegisterNothing) {
    // In turn: no text, cut-off JSON, a root that is not an object, a missing id, a missing name,
    // an empty name and a name that is not a string.
    for (const char* bad : {"", "{", "[]", R"({"name":"A"})", R"({"id":"a"})", R"({"name":"","id":"a"})",
                            R"({"name":3,"id":"a"})"}) {
        // Without clearing, the message from the previous round would satisfy the check for this
        // one.
        engine::Log::ClearLines();
        EXPECT_EQ(add(bad), nullptr) << bad;
        EXPECT_TRUE(engine::Log::Contains("UI package CommonUI cannot be read", engine::LogLevel::Error))
            << bad;
    }
    EXPECT_TRUE(UIPackage::GetPackages().empty());
    EXPECT_NE(add(R"({"name":"Empty","id":"e1","items":"none"})"), nullptr);  // no items is still a package
}

TEST_F(UIPackageTest, AddingAPackageTwiceKeepsTheFirst) {
    UIPackage* first = add();
    auto atlas = first->GetItem("atlas0");
    // Starts a load that does not finish, so that the check on atlas->loading below can tell the
    // kept item from a freshly read one.
    first->LoadItemAsset(atlas);
    UIPackage* again = add(R"({"name":"CommonUI","id":"cm01","items":[]})");
    EXPECT_EQ(again, first);
    // The same name is enough to get the first package back, even when the id differs.
    EXPECT_EQ(UIPackage::AddPackage(R"({"name":"CommonUI","id":"other"})", "CommonUI", nullptr), first);
    EXPECT_EQ(UIPackage::GetPackages().size(), 1u);
    // The second description had an empty item list; four items show that it was not merged in and
    // did not replace the first.
    EXPECT_EQ(first->items().size(), 4u);
    EXPECT_EQ(first->GetItem("atlas0"), atlas);
    EXPECT_TRUE(atlas->loading);  // a load under way is not forgotten
    EXPECT_EQ(UIPackage::GetById("cm01"), first);
    EXPECT_EQ(UIPackage::GetByName("CommonUI"), first);
}

TEST_F(UIPackageTest, AtlasesAndSoundsAreAskedForOnceWhenFirstNeeded) {
    UIPackage* pkg = add();
    pkg->LoadItemAsset(pkg->GetItemByName("TipsUI"));  // a component needs nothing
    EXPECT_TRUE(asks.empty());
    // This asks for atlas0 and marks it as loading, so the direct request on the next line adds
    // nothing. With the sound that makes two requests from three calls.
    pkg->LoadItemAsset(pkg->GetItem("img1"));  // an image needs its atlas
    pkg->LoadItemAsset(pkg->GetItem("atlas0"));
    pkg->LoadItemAsset(pkg->GetItem("snd1"));
    ASSERT_EQ(asks.size(), 2u);
    // The requested name joins the package and the item with an underscore; the extension travels
    // separately.
    EXPECT_EQ(asks[0].name, "CommonUI_atlas0");
    EXPECT_EQ(asks[0].ext, ".png");
    EXPECT_EQ(asks[0].type, PackageItemType::Atlas);
    EXPECT_EQ(asks[1].name, "CommonUI_snd1");
    EXPECT_EQ(asks[1].ext, ".wav");

    // once loaded, not asked again; unloaded, asked again
    auto atlas = pkg->GetItem("atlas0");
    // Plays the loader's part: the texture is stored first and the loading mark cleared after it,
    // which together make the item count as loaded.
    atlas->texture = std::make_shared<engine::PackageTexture>(
        std::make_shared<engine::Texture>("t", 512, 256), nullptr, 1, 1);
    atlas->loading = false;
    pkg->LoadItemAsset(atlas);
    EXPECT_EQ(asks.size(), 2u);
    pkg->UnloadAssets();
    // Unloading keeps the PackageTexture object in the item but leaves it not loaded, and it is
    // that state which lets the next request through.
    EXPECT_FALSE(atlas->texture->loaded());
    pkg->LoadItemAsset(atlas);
    pkg->LoadItemAsset(pkg->GetItem("snd1"));
    // Two more requests, 2 + 2 = 4. The sound is asked for again although nothing was ever stored
    // for it, so unloading also ends a load that was still waiting.
    EXPECT_EQ(asks.size(), 4u);
}

TEST_F(UIPackageTest, RemovingReleasesCustomAssetsAndTheBundleAsTheFlagSays) {
    // Pairs the global flag with whether the bundle callback is expected to run on removal.
    struct Case {
        bool flag;
        bool bundleUnloaded;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        UIPackage::unloadBundleByFGUI() = c.flag;
        UIPackage* pkg = add();
        bool bundleUnloaded = false;
        pkg->SetResourceBundle([&] { bundleUnloaded = true; });
        auto tex = std::make_shared<engine::Texture>("CommonUI_atlas0", 512, 256);
        auto clip = std::make_shared<engine::AudioClip>("CommonUI_snd1");
        pkg->GetItem("atlas0")->texture = std::make_shared<engine::PackageTexture>(tex, nullptr, 1, 1);
        // Custom sends this texture to the subscribers of CustomTextureRelease. The sound keeps
        // its default method, so the sound subscriber must stay silent.
        pkg->GetItem("atlas0")->texture->releaseMethod = engine::ReleaseMethod::Custom;
        pkg->GetItem("snd1")->sound = std::make_shared<engine::PackageSound>(clip);  // dropped, not custom

        std::vector<std::string> released;
        auto t = UIPackage::CustomTextureRelease().Subscribe([&](const engine::PackageTexture& p) {
            released.push_back("texture " + p.texture()->name());
            // By the time subscribers run, the package has already left the registry, so a handler
            // cannot find it by name any more.
            EXPECT_EQ(UIPackage::GetByName("CommonUI"), nullptr);
        });
        auto s = UIPackage::CustomSoundRelease().Subscribe(
            [&](const engine::PackageSound& p) { released.push_back("sound " + p.clip()->name()); });
        EXPECT_TRUE(UIPackage::RemovePackage("CommonUI"));
        EXPECT_EQ(released, (std::vector<std::string>{"texture CommonUI_atlas0"}));
        EXPECT_EQ(bundleUnloaded, c.bundleUnloaded);
        EXPECT_TRUE(UIPackage::GetPackages().empty());
        // Removing an unknown name reports false, which also shows that the first removal was
        // complete.
        EXPECT_FALSE(UIPackage::RemovePackage("CommonUI"));
    }

    // every run starts with the flag set
    UIPackage::unloadBundleByFGUI() = false;
    // Constructing an App is what sets the flag back, even while the fixture's own app is still
    // alive.
    engine::App next(testing_support::quietOptions());
    EXPECT_TRUE(UIPackage::unloadBundleByFGUI());
}

TEST_F(UIPackageTest, RemoveAllDisposesEveryPackage) {
    add();
    // The description's name decides the entry: both packages are added with the argument
    // "CommonUI", yet they are counted as two.
    add(R"({"name":"BookUI","id":"bk01"})");
    EXPECT_TRUE(UIPackage::RemovePackage("bk01"));  // by id
    // Once removed, the same name and id can be registered again.
    add(R"({"name":"BookUI","id":"bk01"})");
    EXPECT_EQ(UIPackage::GetPackages().size(), 2u);
    UIPackage::RemoveAllPackages();
    EXPECT_TRUE(UIPackage::GetPackages().empty());
}

}  // namespace
