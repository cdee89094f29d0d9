#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/AnalyticsSink.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PackageWindows.h"
#include "tests/support/UiInput.h"

namespace ui_test {

// The game booted to its main scene, with what the popup tests read: a popup and its panel by name,
// where the panel rests, the popup sounds played and the "PopupShow" events sent for a name.
class MainUiTest : public testing_support::GameFixture {
protected:
    void SetUp() override { boot(); }

    static Popup* popup(const std::string& name) { return UIController::popups().find(name); }
    static engine::GameObject* object(const std::string& name) { return popup(name)->gameObject(); }
    static bool open(const std::string& name) { return object(name)->activeSelf(); }
    static float panelY(const std::string& name) {
        return popup(name)->tween->transform().anchoredPosition.y;
    }
    // The text of the toast that shows, "" when none does.
    std::string toast() {
        app->advance(0.2);  // the toast builds its window a frame later
        engine::GComponent* w = testing_support::openWindow("ui://CommonUI/TipsUI");
        return w && w->GetChild("txt") ? w->GetChild("txt")->text() : "";
    }
    // Closes the reward popup by its X once it has slid in, and waits until it has gone.
    void closeReward() {
        ASSERT_TRUE(open("RewardPopup"));
        app->advance(0.6);
        ASSERT_TRUE(testing_support::tapObject(*app, object("RewardPopup")->child("Tween/Header/CloseButton")));
        app->advance(1.2);
    }
    static int popupSounds() { return engine::AudioDevice::current().count("popupSound"); }
    static int popupShows(const std::string& name) {
        int n = 0;
        for (const auto& e : engine::AnalyticsSinkStandIn::current().events)
            if (e.name == "PopupShow" && e.param("Name") && e.param("Name")->asText() == name) ++n;
        return n;
    }
};

}  // namespace ui_test
