/*
 * Loads the shipped common UI package from its asset file and checks that the names, sizes and
 * page counts expected of it are really there. The single test registers the package, builds
 * windows from it by name, then walks down from each window into its nested components and list
 * cells. A fatal ASSERT guards several of the pointers that later lines dereference, while EXPECT
 * lets the test go on and report further missing names in the same run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/App.h"
#include "engine/toolkit/GButton.h"
#include "engine/toolkit/GGraph.h"
#include "engine/toolkit/GList.h"
#include "engine/toolkit/GLoader.h"
#include "engine/toolkit/UIPackage.h"
#include "tests/support/GameFixture.h"

using engine::GComponent;
using engine::GObject;
using engine::UIPackage;
using engine::Vector2;

namespace {

class CommonUIPackageTest : public ::testing::Test {
protected:
    engine::App app{testing_support::quietOptions()};
};

// The shipped common package carries every child the windows look up by name.
TEST_F(CommonUIPackageTest, HasTheWindowsAndTheChildrenTheyLookUp) {
    auto file = engine::AssetCatalog::LoadTextBlocking("Assets/ZQ/_Resources/UI/CommonUI_fui.bytes");
    ASSERT_TRUE(file);
    ASSERT_NE(UIPackage::AddPackage(file->text, "CommonUI", nullptr), nullptr);
    // EXPECT_NE stands here because the lambda returns a value, and a fatal assertion may only be
    // used in a function returning void. A missing component comes back as null for the caller to
    // check.
    auto make = [](const char* name) {
        GObject* o = UIPackage::CreateObject("CommonUI", name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->asCom() : nullptr;
    };
    // Returns void, so it may use ASSERT_NE, which leaves this lambda only. The names are checked
    // with EXPECT_NE, so one run lists each absent child together with its component.
    auto has = [](GComponent* com, std::vector<const char*> names) {
        ASSERT_NE(com, nullptr);
        for (const char* n : names) EXPECT_NE(com->GetChild(n), nullptr) << com->name << " lacks " << n;
    };
    // These instances serve the size check only; the sections below create their own.
    for (const char* w : {"TipsUI", "InfoCsPopUI", "RewardUI", "RewardUI2", "NormalRewardUI"}) {
        GComponent* com = make(w);
        ASSERT_NE(com, nullptr);
        EXPECT_EQ(com->size(), (Vector2{1080, 1920})) << w;
    }
    GComponent* tips = make("TipsUI");
    has(tips, {"txt"});
    ASSERT_NE(tips->GetTransition("t0"), nullptr);
    EXPECT_GT(tips->GetTransition("t0")->totalDuration(), 0.5f);

    GComponent* info = make("InfoCsPopUI");
    has(info, {"ui"});
    GComponent* ui = info->GetChild("ui")->asCom();
    has(ui, {"closeBtn", "findBtn", "contentBtn", "list", "mask", "title", "desc", "findCom", "contentCom"});
    EXPECT_NE(ui->GetChild("closeBtn")->asButton(), nullptr);
    EXPECT_NE(ui->GetChild("mask")->asGraph(), nullptr);
    ASSERT_NE(ui->GetController("mask"), nullptr);
    EXPECT_EQ(ui->GetController("mask")->pageCount(), 3);
    GComponent* find = ui->GetChild("findCom")->asCom();
    has(find, {"info0", "info1", "info2", "info3", "loader0", "loader1", "loader2", "loader3"});
    EXPECT_NE(find->GetController("hasSource"), nullptr);
    has(ui->GetChild("contentCom")->asCom(), {"list"});
    auto* levels = ui->GetChild("list")->asList();
    ASSERT_NE(levels, nullptr);
    // Asking for one item ensures that a cell exists at index 0 to look into.
    levels->setNumItems(1);
    GComponent* cell = levels->GetChildAt(0)->asCom();
    has(cell, {"level", "loader", "num", "currenIcon"});
    EXPECT_NE(cell->GetChild("loader")->asLoader(), nullptr);
    for (const char* c : {"state", "reward"}) EXPECT_NE(cell->GetController(c), nullptr) << c;
    EXPECT_EQ(cell->GetController("state")->pageCount(), 3);
    EXPECT_NE(cell->GetChild("currenIcon")->asCom()->GetController("type"), nullptr);
    GComponent* curren = make("currenCom");
    ASSERT_NE(curren, nullptr);
    EXPECT_EQ(curren->GetController("type")->pageCount(), 2);

    GComponent* reward = make("RewardUI");
    has(reward, {"coin", "gem", "mask"});
    has(reward->GetChild("coin")->asCom(), {"num"});
    has(reward->GetChild("gem")->asCom(), {"num"});
    has(make("RewardUI2"), {"mask"});
    GComponent* normal = make("NormalRewardUI");
    has(normal, {"mask", "list"});
    ASSERT_NE(normal->GetController("fly"), nullptr);
    auto* items = normal->GetChild("list")->asList();
    ASSERT_NE(items, nullptr);
    // Two items, so that index 1 below is a valid cell.
    items->setNumItems(2);
    has(items->GetChildAt(1)->asCom(), {"item", "num"});
    EXPECT_NE(items->GetChildAt(1)->asCom()->GetChild("item")->asLoader(), nullptr);
}

}  // namespace
