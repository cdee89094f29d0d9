/*
 * Drives sliders, images, toggles, input fields and buttons the way a player or a screen's code
 * would, and checks both their state and the events they send. Controls are placed under the
 * fixture's root canvas; taps and keys go through the App, while setters are called directly.
 * Listeners write into local lists or counters, and their subscriptions are kept in the fixture's
 * subs. What is heard matters as much as the final value, since the controls report only real
 * changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/canvas/EventSystem.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/input/Input.h"
#include "tests/engine/canvas/CanvasTestScene.h"
#include "tests/support/UiInput.h"

using namespace engine;
using canvas_test::CanvasTest;
using testing_support::tap;
using testing_support::tapObject;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Counts what a bound listener hears, to see it follow a copy.
class ClickCounter : public Behaviour {
public:
    void Clicked() { ++clicks; }
    int clicks = 0;
};
}  // namespace

TEST_F(CanvasTest, SliderKeepsItsValueInRangeAndReportsOnlyChanges) {
    auto* s = place("slider", root, 0, 0, 400, 40)->AddComponent<Slider>();
    std::vector<float> heard;
    subs.push_back(s->onValueChanged.Subscribe([&](float v) { heard.push_back(v); }));
    // One action and the state it must leave. The steps share one slider, so each starts from what
    // the one before left and their order matters.
    struct Step {
        const char* what;
        std::function<void()> act;
        float value;
        float normalized;
    };
    // Changing the range moves the value only when it falls outside: at 1, widening to 0..10 just
    // makes the normalized value 0.1, while shrinking to 0..0.5 pulls it to 0.5. Not-a-number
    // becomes the minimum. An empty range counts as 0, not a division by zero. With the minimum 4
    // above the maximum 0.2, the value stays at the maximum, so normalized is 1.
    const Step steps[] = {
        {"inside", [&] { s->setValue(0.25f); }, 0.25f, 0.25f},
        {"same value", [&] { s->setValue(0.25f); }, 0.25f, 0.25f},
        {"above the top", [&] { s->setValue(7); }, 1, 1},
        {"range widened", [&] { s->setMaxValue(10); }, 1, 0.1f},
        {"range shrunk below the value", [&] { s->setMaxValue(0.5f); }, 0.5f, 1},
        {"not a number", [&] { s->setValue(kNaN); }, 0, 0},
        {"raised minimum", [&] { s->setMinValue(0.2f); }, 0.2f, 0},
        {"empty range", [&] { s->setMaxValue(0.2f); }, 0.2f, 0},
        {"upside-down range", [&] { s->setMinValue(4); }, 0.2f, 1},
        {"normalized",
         [&] {
             // The value 0.2 fits the new range 0..8 and stays put, so only the last call is
             // heard, with half of 8 = 4.
             s->setMinValue(0);
             s->setMaxValue(8);
             s->setNormalizedValue(0.5f);
         },
         4, 0.5f},
        {"silent", [&] { s->SetValueWithoutNotify(6); }, 6, 0.75f},
        {"whole numbers",
         [&] {
             // 2.6 rounds to 3, and 3 / 8 = 0.375.
             s->wholeNumbers = true;
             s->setValue(2.6f);
         },
         3, 0.375f},
    };
    // Seven reports from twelve steps. The repeated value, the widened, empty and upside-down
    // ranges and the silent set add nothing.
    const std::vector<float> expectedHeard = {0.25f, 1, 0.5f, 0, 0.2f, 4, 3};
    for (const auto& st : steps) {
        SCOPED_TRACE(st.what);
        st.act();
        EXPECT_FLOAT_EQ(s->value(), st.value);
        EXPECT_FLOAT_EQ(s->normalizedValue(), st.normalized);
    }
    EXPECT_EQ(heard, expectedHeard);
}

TEST_F(CanvasTest, SliderShowsItsValueInTheFillAndHandle) {
    auto* go = place("slider", root, 0, 0, 400, 40);
    auto* s = go->AddComponent<Slider>();
    auto* fill = box("fill", go, 0, 0, 0, 0);
    auto* handle = box("handle", go, 0, 0, 20, 40);
    // Stretched anchors with a zero size leave the width to the anchors alone: at 3 of 10 the fill
    // covers 0.3 * 400 = 120.
    fill->transform().anchorMin = {0, 0};
    fill->transform().anchorMax = {1, 1};
    s->fillRect = fill;
    s->handleRect = handle;
    s->setMaxValue(10);
    s->setValue(3);
    EXPECT_FLOAT_EQ(fill->transform().anchorMax.x, 0.3f);
    EXPECT_FLOAT_EQ(fill->transform().worldRect().width, 120);
    EXPECT_FLOAT_EQ(handle->transform().anchorMin.x, 0.3f);

    s->direction = Slider::Direction::RightToLeft;
    s->setValue(4);
    // From the right, 4 of 10 covers the last 0.4 of the track, so the fill runs from 0.6 to 1.
    EXPECT_FLOAT_EQ(fill->transform().anchorMin.x, 0.6f);
    EXPECT_FLOAT_EQ(fill->transform().anchorMax.x, 1);

    // a filled image shows the value as its fill amount instead
    auto* image = fill->GetComponent<Image>();
    image->type = Image::Type::Filled;
    s->setValue(5);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
}

TEST_F(CanvasTest, FillAmountStaysBetweenZeroAndOne) {
    auto* image = box("bar", root, 0, 0, 100, 10)->GetComponent<Image>();
    // Values outside go to the nearer end, infinity included; not-a-number has no nearer end and
    // becomes 0.
    const std::pair<float, float> cases[] = {
        {0.4f, 0.4f}, {-0.5f, 0}, {1.5f, 1}, {kNaN, 0}, {1, 1}, {std::numeric_limits<float>::infinity(), 1}};
    for (auto [in, out] : cases) {
        image->setFillAmount(in);
        EXPECT_FLOAT_EQ(image->fillAmount(), out) << "set " << in;
    }
}

TEST_F(CanvasTest, NativeSizeComesFromTheSpriteRegistry) {
    Image::SetSpriteSize("icon_coin", {128, 64});
    // The refusal leaves "bad" unregistered, so further down it behaves like any unknown sprite.
    Image::SetSpriteSize("bad", {-1, 5});  // refused
    auto* image = box("icon", root, 0, 0, 10, 10)->GetComponent<Image>();
    image->transform().anchorMax = {1, 1};  // stretched: a natural size does not stretch
    image->sprite = "icon_coin";
    image->SetNativeSize();
    EXPECT_EQ(image->transform().size(), (Vector2{128, 64}));
    EXPECT_EQ(image->transform().anchorMax, image->transform().anchorMin);

    // unknown sprites leave the size alone
    image->sprite = "bad";
    image->SetNativeSize();
    image->sprite = "";
    image->SetNativeSize();
    EXPECT_EQ(image->transform().size(), (Vector2{128, 64}));

    // keeping the sprite's proportions inside a square rect
    image->sprite = "icon_coin";
    image->transform().sizeDelta = {100, 100};
    image->preserveAspect = true;
    // The sprite is 2:1, so at width 100 it is 50 high. The 50 left over is split evenly, which
    // puts the bottom edge at 25.
    EXPECT_EQ(image->drawRect(), (Rect{0, 25, 100, 50}));
}

TEST_F(CanvasTest, ToggleFlipsOnATapWhileItCanBeUsed) {
    auto* go = box("toggle", root, 0, 0, 100, 100);
    auto* check = box("check", go, 10, 10, 80, 80)->GetComponent<Image>();
    auto* t = go->AddComponent<Toggle>();
    t->graphic = check;
    std::vector<bool> heard;
    subs.push_back(t->onValueChanged.Subscribe([&](bool on) { heard.push_back(on); }));

    ASSERT_TRUE(t->isOn());
    tapObject(app, go);  // on the check mark: it has no handler, the toggle above takes it
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(check->enabled());
    // The check mark is disabled now, so this tap lands on the toggle's own image.
    tapObject(app, go);
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(check->enabled());

    t->interactable = false;
    tapObject(app, go);
    EXPECT_TRUE(t->isOn());

    t->SetIsOnWithoutNotify(false);
    // The toggle is already off, so this is no change, and the silent call before it reported
    // nothing. Only the two taps are heard.
    t->setIsOn(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(CanvasTest, InputFieldTakesTypingWhileFocused) {
    auto* go = box("field", root, 0, 0, 400, 80);
    auto* field = go->AddComponent<InputField>();
    auto* shown = box("text", go, 0, 0, 400, 80);
    field->textComponent = shown->AddComponent<Text>();
    field->placeholder = box("hint", go, 0, 0, 400, 80)->GetComponent<Image>();
    field->characterLimit = 5;
    std::vector<std::string> changed, ended;
    subs.push_back(field->onValueChanged.Subscribe([&](std::string s) { changed.push_back(s); }));
    subs.push_back(field->onEndEdit.Subscribe([&](std::string s) { ended.push_back(s); }));
    auto* es = EventSystem::current();

    es->TypeText("ignored");  // no focus yet
    EXPECT_EQ(field->text(), "");
    tapObject(app, go);
    ASSERT_TRUE(field->isFocused());
    // The line break is dropped. The é counts as one character although it takes two bytes in
    // UTF-8, so four of the five allowed are used.
    es->TypeText("ab\ncé");
    EXPECT_EQ(field->text(), "abcé");
    EXPECT_FALSE(field->placeholder->enabled());
    es->TypeText("xyz");  // five characters at most, whatever their bytes
    // Only the x of "xyz" still fits. The two backspaces then remove x and é, each as a whole
    // character.
    EXPECT_EQ(field->text(), "abcéx");
    Input::TapKey(KeyCode::Backspace);
    app.runFrames(1);
    Input::TapKey(KeyCode::Backspace);  // the next one lands a frame later
    app.runFrames(2);
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(shown->GetComponent<Text>()->text, "abc");
    Input::TapKey(KeyCode::Return);
    app.runFrames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);

    // a press elsewhere also ends the edit
    tapObject(app, go);
    es->TypeText("d");
    // Empty canvas: the press takes the focus away, and the edit ends with the text typed so far.
    tap(app, {900, 1500});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(changed, (std::vector<std::string>{"abcé", "abcéx", "abcé", "abc", "abcd"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"abc", "abcd"}));

    field->setText("");
    EXPECT_TRUE(field->placeholder->enabled());
}

TEST_F(CanvasTest, ListenersBoundByABuilderFollowACopy) {
    int runtimeClicks = 0;
    auto* tmpl = box("cell", root, 0, 0, 100, 100);
    auto* counter = tmpl->AddComponent<ClickCounter>();
    auto* b = tmpl->AddComponent<Button>();
    // Bind keeps a component and a method, so a copy can be pointed at its own counter; the lambda
    // subscribed next belongs to this one button.
    b->onClick.Bind(counter, &ClickCounter::Clicked);
    subs.push_back(b->onClick.Subscribe([&] { ++runtimeClicks; }));

    auto* copy = Instantiate(tmpl, root);
    // Moved clear of the original, which lies at the same place, so that each tap reaches just one
    // of them.
    copy->transform().anchoredPosition = {500, 500};
    auto* copyButton = copy->GetComponent<Button>();
    ASSERT_NE(copyButton, nullptr);
    EXPECT_EQ(copyButton->onClick.boundCount(), 1u);
    // empty looks at subscribed listeners only, so it is true even with one bound.
    EXPECT_TRUE(copyButton->onClick.empty());  // code's listeners stay with the original

    tapObject(app, copy);
    EXPECT_EQ(copy->GetComponent<ClickCounter>()->clicks, 1);
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_EQ(runtimeClicks, 0);

    // a bound target that is gone is skipped
    DestroyImmediate(copy->GetComponent<ClickCounter>());
    tapObject(app, copy);
    tapObject(app, tmpl);
    // The tap on the original reaches both its listeners, once each; the copy's tap before it
    // reached none.
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(runtimeClicks, 1);
}
