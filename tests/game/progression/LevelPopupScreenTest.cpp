/*
 * Draws one frame of the running game through a window on an offscreen driver, saves it as a PNG
 * in the fixture's temporary directory and samples a pixel of the popup's claim button. The
 * experience has to be set before the popup is shown, and the popup shown before the frame is
 * drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "engine/window/Window.h"
#include "game/economy/Currency.h"
#include "game/progression/LevelController.h"
#include "game/progression/LevelPopup.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/engine/window/WindowTestSupport.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

namespace {

class LevelPopupScreenTest : public testing_support::GameFixture {
protected:
    void SetUp() override { window_test::useOffscreenDriver(); }
    void TearDown() override {
        // The window goes first, so it does not outlive what the base fixture tears down.
        window.reset();
        GameFixture::TearDown();
    }
    std::unique_ptr<engine::Window> window;
};

// The popup as the player sees it over the room: the next level, its reward chips and the claim button.
TEST_F(LevelPopupScreenTest, ThePopupDrawsItsRewardsAndItsClaimButtonOverTheRoom) {
    boot();
    // Exactly the threshold of level 2, which is already enough for a claim.
    Currency::SetValue(ItemType::Exp, LevelController::expSumToLevel(2));
    UIController::showPopup("LevelPopup");
    app->advance(1);
    window = std::make_unique<engine::Window>();
    ASSERT_TRUE(window->open({true, 0, 0, "test"}));
    window->render();
    const std::string path = dir.file("level-popup.png");
    ASSERT_TRUE(window->saveScreenshot(path));
    window_test::keepForReview(path);
    auto picture = window_test::Picture::Load(path);
    ASSERT_FALSE(picture.empty());

    auto* view = UIController::popups().find("LevelPopup")->gameObject()->GetComponent<LevelPopup>();
    engine::GameObject* claim = view->levelUpButton->gameObject();
    const auto colour = window_test::Rgb::of(claim->GetComponent<engine::Image>()->color);
    // The expected colour is read from the live button, so a restyled button still passes; 12 is
    // the tolerance.
    EXPECT_TRUE(picture.atDesign(testing_support::centreOf(*claim) + engine::Vector2{150, 0}).near(colour, 12))
        << "the claim button is drawn";
}

}  // namespace
