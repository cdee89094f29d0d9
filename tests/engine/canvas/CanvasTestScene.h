#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "tests/support/GameFixture.h"

namespace canvas_test {

// A bare App with one root canvas that takes taps, and boxes placed by their bottom-left corner in
// screen pixels.
class CanvasTest : public ::testing::Test {
public:
    void SetUp() override {
        root = engine::GameObject::Create("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
    }

    // An object under parent whose rect is x, y, w, h in the parent's rect, from its bottom-left corner.
    static engine::GameObject* place(const std::string& name, engine::GameObject* parent, float x, float y,
                                     float w, float h) {
        auto* go = engine::GameObject::Create(name, parent);
        auto& t = go->transform();
        t.anchorMin = t.anchorMax = t.pivot = {0, 0};
        t.anchoredPosition = {x, y};
        t.sizeDelta = {w, h};
        return go;
    }
    // The same with an image on it, which takes taps.
    static engine::GameObject* box(const std::string& name, engine::GameObject* parent, float x, float y,
                                   float w, float h) {
        auto* go = place(name, parent, x, y, w, h);
        go->AddComponent<engine::Image>();
        return go;
    }

protected:
    // A box with a button that counts its clicks.
    engine::Button* button(const std::string& name, engine::GameObject* parent, float x, float y, float w,
                           float h, int& clicks) {
        auto* b = box(name, parent, x, y, w, h)->AddComponent<engine::Button>();
        subs.push_back(b->onClick.Subscribe([&clicks] { ++clicks; }));
        return b;
    }

    engine::App app{testing_support::quietOptions()};
    engine::GameObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
    std::vector<engine::Subscription> subs;
};

}  // namespace canvas_test
