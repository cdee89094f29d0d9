/*
 * Opens the reward popup by activating its object and checks the count, title and picture it then
 * shows. An opener passes its inputs through RewardPopup's static accessors before the activation,
 * and they keep their values between openings, so a test must clear an input it does not want. An
 * icon object takes precedence over a picture name: it is copied into the holder and the plain
 * image is switched off. Most tests use a small hand-built popup, while the last one opens the
 * real one by name through UIController.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "game/core/L.h"
#include "game/ui/Popup.h"
#include "game/ui/RewardPopup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"

using engine::GameObject;

namespace {

// The popup as the shop's scene lays it out, on a small canvas of our own, with a shop entry's icon.
class RewardPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::App::BuildScope building;
        auto* canvas = GameObject::Create("Canvas");
        shopIcon = GameObject::Create("GemPackIcon", canvas);
        // Placed away from the origin so that the later check for a copy at (0, 0) proves the
        // position was reset and not merely copied.
        shopIcon->transform().anchoredPosition = {-300, 420};
        shopIcon->AddComponent<engine::Image>()->sprite = "Shop/gems_3";

        go = GameObject::Create("RewardPopup", canvas);
        popup = go->AddComponent<RewardPopup>();
        popup->countText = GameObject::Create("Count", go)->AddComponent<engine::Text>();
        popup->image = GameObject::Create("Image", go)->AddComponent<engine::Image>();
        popup->imageTr = GameObject::Create("ImageTr", go);
        popup->titleText = GameObject::Create("Title", go)->AddComponent<engine::Text>();
        // Left inactive so that the first show() is a real activation, with the widgets above
        // already assigned.
        go->SetActive(false);
    }
    // Goes through inactive first, so a popup that is already showing is activated afresh and
    // reads the static inputs again.
    void show() {
        go->SetActive(false);
        go->SetActive(true);
    }
    GameObject* holder() const { return popup->imageTr.get(); }

    engine::App app{testing_support::quietOptions()};
    GameObject* shopIcon = nullptr;
    GameObject* go = nullptr;
    RewardPopup* popup = nullptr;
};

TEST_F(RewardPopupTest, ACopiedIconIsShownInPlaceOfThePictureAndOnlyOneCopyIsEverHeld) {
    RewardPopup::count() = 120;
    RewardPopup::iconGO() = shopIcon;
    show();
    EXPECT_EQ(popup->countText->text, "x120");
    ASSERT_EQ(holder()->childCount(), 1u);
    GameObject* copy = holder()->child(0);
    EXPECT_NE(copy, shopIcon);
    EXPECT_EQ(copy->GetComponent<engine::Image>()->sprite, "Shop/gems_3");
    EXPECT_EQ(copy->transform().anchoredPosition, engine::Vector2(0, 0)) << "centred in the holder";
    EXPECT_FALSE(popup->image->enabled());
    EXPECT_EQ(shopIcon->parent()->name(), "Canvas") << "the original stays where it was";

    show();  // twice in the same frame
    // No frame has run since the first copy, so the old one must leave the holder during the
    // activation itself; removal at the end of the frame would leave two here.
    EXPECT_EQ(holder()->childCount(), 1u);
    app.runFrames(1);
    show();
    app.runFrames(1);
    EXPECT_EQ(holder()->childCount(), 1u);
}

TEST_F(RewardPopupTest, AnOpenerThatPassesOnlyAPictureGetsThePictureAndTheLastCopyGoes) {
    RewardPopup::iconGO() = shopIcon;
    RewardPopup::count() = 5;
    show();
    ASSERT_EQ(holder()->childCount(), 1u);

    // The icon object has to be cleared explicitly: it would otherwise persist from the first
    // opening and win over the picture name set next.
    RewardPopup::iconGO() = nullptr;
    RewardPopup::icon() = "Items/Energy_3";
    show();
    EXPECT_EQ(holder()->childCount(), 0u);
    EXPECT_TRUE(popup->image->enabled());
    EXPECT_EQ(popup->image->sprite, "Items/Energy_3");
    EXPECT_EQ(popup->countText->text, "x5") << "inputs keep their last values";

    // An icon object that has gone since it was passed counts as none.
    RewardPopup::iconGO() = shopIcon;
    // The static input still refers to this object when it is destroyed. The next opening must
    // fall back to the picture name, which is still set from above.
    engine::DestroyImmediate(shopIcon);
    RewardPopup::count() = 10;
    show();
    EXPECT_EQ(holder()->childCount(), 0u);
    EXPECT_TRUE(popup->image->enabled());
    EXPECT_EQ(popup->countText->text, "x10");
}

TEST_F(RewardPopupTest, TheTitleIsTheTextOfItsKeyAndEmptyUnlessSet) {
    show();
    EXPECT_EQ(popup->titleText->text, "");
    RewardPopup::title() = "Congratulations";
    show();
    // Compared with the looked-up text and not with the key, so the check holds in any language.
    EXPECT_EQ(popup->titleText->text, L::s("Congratulations"));
}

TEST_F(RewardPopupTest, APopupMissingItsWidgetsStillShows) {
    auto* bare = GameObject::Create("BarePopup");
    bare->SetActive(false);
    // Added while the object is inactive and given no widgets, so the activation below runs with
    // its references unset.
    bare->AddComponent<RewardPopup>();
    // Gives the popup an icon to copy although it has no holder to put it in; getting past the
    // activation is the real check.
    RewardPopup::iconGO() = shopIcon;
    bare->SetActive(true);
    EXPECT_TRUE(bare->activeSelf());
}

// The shop opens it by name on the main scene's canvas after it has added what was bought.
class RewardPopupOnTheMainCanvas : public testing_support::GameFixture {};

TEST_F(RewardPopupOnTheMainCanvas, OpenedByNameItShowsTheAmountAndThePicture) {
    boot();
    Popup* popup = UIController::popups().find("RewardPopup");
    ASSERT_NE(popup, nullptr);
    auto* reward = popup->gameObject()->GetComponent<RewardPopup>();
    ASSERT_NE(reward, nullptr);
    // Checked up front because a popup without its widgets still opens quietly, as the test above
    // shows, and the reads below would then dereference null.
    ASSERT_TRUE(reward->countText && reward->image && reward->imageTr && reward->titleText);

    // With an icon object set, the image checked below would be switched off in favour of the
    // copy.
    RewardPopup::iconGO() = nullptr;
    RewardPopup::icon() = "Items/Energy_3";
    RewardPopup::count() = 10;
    UIController::showPopup("RewardPopup");
    app->advance(0.3);
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(reward->countText->text, "x10");
    EXPECT_EQ(reward->image->sprite, "Items/Energy_3");
    EXPECT_TRUE(reward->image->isActiveAndEnabled());
}

}  // namespace
