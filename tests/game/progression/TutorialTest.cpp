// The first-time tutorial as a new player meets it: its popups, its hand on the buttons, the board's
// first merge and source, the delivery and the style, its stored progress across restarts, the
// character dialogs and the free-standing hands other features put up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Text.h"
#include "engine/device/SystemLanguage.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/board/Chip.h"
#include "game/board/FieldController.h"
#include "game/board/Item.h"
#include "game/board/ItemsController.h"
#include "game/core/L.h"
#include "game/core/LocalizationController.h"
#include "game/economy/Currency.h"
#include "game/progression/Furniture.h"
#include "game/progression/RoomUI.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/progression/TasksPopup.h"
#include "game/progression/TutorialController.h"
#include "game/ui/Popup.h"
#include "game/ui/UIController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PlayerBot.h"
#include "tests/support/UiInput.h"

namespace {

using testing_support::PlayerBot;

// Sizes the table of resume points and gives the expected number of completion reports. The first
// test compares it with the controller's real step list.
constexpr int kTutorialSteps = 15;

TutorialController& tutorial() { return *TutorialController::instance(); }

// Needs a current step that is an index into the step list, so it is meant for use while the
// tutorial runs.
const TutorialStep& currentStep() { return tutorial().steps[static_cast<std::size_t>(TutorialController::currentStep())]; }

// Asks for visibility in the hierarchy, so a popup under a hidden parent counts as not shown, and
// so does a missing one.
bool popupShown() {
    Popup* popup = tutorial().tutorialPopup.get();
    return popup && popup->gameObject()->activeInHierarchy();
}

bool overlayShown() { return tutorial().tutorialOverlay && tutorial().tutorialOverlay->activeInHierarchy(); }

bool shown(const std::string& name) {
    Popup* p = UIController::popups().find(name);
    return p && p->gameObject()->activeInHierarchy();
}

class TutorialTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        // Set before boot(), because the game's starting state is made there.
        tutorialDone = false;  // a new player
        boot();
    }

    // The bot plays the tutorial until its step `index` is the current one and, with `showing`, is on
    // screen waiting for the player.
    void playTo(int index, bool showing) {
        PlayerBot bot(*app);
        // Polls the condition while the bot plays, and gives up at the limit with the bot's last
        // action in the message. A failed assertion ends only this helper, so callers have to look
        // at HasFatalFailure() before they go on.
        const bool reached = bot.playUntil(
            [&] {
                return TutorialController::currentStep() == index && (!showing || TutorialController::isShowing());
            },
            400);
        ASSERT_TRUE(reached) << "step " << index << " never came; at step " << TutorialController::currentStep()
                             << ", last: " << bot.lastAction();
    }

    void playToTheEnd() {
        PlayerBot bot(*app);
        ASSERT_TRUE(bot.playUntil([] { return TutorialController::isFinish(); }, 600))
            << "stuck at step " << TutorialController::currentStep() << " (" << TutorialController::currentId()
            << "); last: " << bot.lastAction();
    }

    // While a hand shows, it stands on something the player sees, and the overlay leaves it free.
    void expectAWayOn() {
        // Nothing is asked of the player while no step shows, and an open tutorial popup takes
        // taps itself, so both cases need no hand.
        if (!TutorialController::isShowing()) return;
        if (popupShown()) return;
        engine::GameObject* hand = tutorial().tutorialArrowGO();
        ASSERT_NE(hand, nullptr) << currentStep().id;
        // The hand is attached as a child of the thing it points at, so its parent is the target.
        engine::GameObject* target = hand->parent();
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->activeInHierarchy()) << "the hand of " << currentStep().id << " points at nothing";
        if (overlayShown()) {
            // The first hit is the object that would receive a tap at the target's centre. It must
            // be the target or something inside it, otherwise the overlay or another object lies
            // on top.
            const auto hits = engine::EventSystem::current()->RaycastAll(testing_support::centreOf(*target));
            ASSERT_FALSE(hits.empty());
            EXPECT_TRUE(hits.front().gameObject->transform().IsChildOf(&target->transform()))
                << "the overlay covers the target of " << currentStep().id;
        }
    }
};

// Plays the whole tutorial with the bot and watches it from inside the bot's condition. Afterwards
// it compares the steps seen, the stored progress, the bars at the bottom and the reports sent,
// then restarts to see that the finish lasts.
TEST_F(TutorialTest, ANewPlayerIsLedThroughTheFirstMergeDeliveryAndStyle) {
    ASSERT_EQ(static_cast<int>(tutorial().steps.size()), kTutorialSteps);
    EXPECT_EQ(TutorialController::currentStep(), 0);
    EXPECT_FALSE(TutorialController::canChipClick());
    EXPECT_FALSE(app->prefs().HasKey("TUTORIAL_FINISH"));
    UIController* ui = UIController::instance();
    EXPECT_TRUE(ui->tutorialInfoPanel->activeSelf()) << "the tutorial's text stands in the chip bar's place";
    EXPECT_FALSE(ui->infoPanel->activeSelf());

    Task* first = TasksController::FindDefaultTask("1_Task_1_1");
    ASSERT_NE(first, nullptr);
    std::vector<std::string> seen;
    engine::GameObject* shop = ui->canvasUI->gameObject()->child("GameUI/Bottom/ShopButton");
    ASSERT_NE(shop, nullptr);
    bool shopDuringTutorial = false;  // the popup gate would refuse it during the merge and the source
    PlayerBot bot(*app);
    // The condition is called again and again during play, so it also serves as the observer: it
    // checks the hand, watches the shop button and collects step ids before it answers whether the
    // tutorial is over.
    const bool done = bot.playUntil(
        [&] {
            expectAWayOn();
            if (!TutorialController::isFinish() && shop->activeInHierarchy()) shopDuringTutorial = true;
            // A step stays on screen over many polls and is noted once. One that came back after
            // another step would be noted again and break the comparison with the step list.
            if (TutorialController::isShowing() && (seen.empty() || seen.back() != TutorialController::currentId()))
                seen.push_back(TutorialController::currentId());
            return TutorialController::isFinish();
        },
        600);
    ASSERT_TRUE(done) << "stuck at " << TutorialController::currentId() << "; last: " << bot.lastAction();

    std::vector<std::string> ids;
    for (const TutorialStep& step : tutorial().steps) ids.push_back(step.id);
    EXPECT_EQ(seen, ids) << "every step showed, in order";
    EXPECT_TRUE(first->completed()) << "the first task was delivered";
    EXPECT_GE(first->variant(), 0) << "and its style chosen";
    // The bot counts its own actions: exactly one merge and one drop lead through the tutorial, so
    // neither lesson had to be repeated.
    EXPECT_EQ(bot.merges(), 1);
    EXPECT_EQ(bot.drops(), 1);
    EXPECT_EQ(app->prefs().GetInt("TUTORIAL_STEP", 0), TutorialController::kFinishedStep);
    EXPECT_EQ(app->prefs().GetInt("TUTORIAL_FINISH", 0), 1);
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(ui->infoPanel->activeSelf());
    EXPECT_FALSE(ui->tutorialInfoPanel->activeSelf());
    EXPECT_TRUE(ui->canvasUI->gameObject()->child("GameUI/Bottom/InventoryButton")->activeSelf());
    EXPECT_FALSE(shopDuringTutorial);
    EXPECT_TRUE(shop->activeSelf());

    auto& analytics = engine::AnalyticsSinkStandIn::current();
    std::vector<std::string> reported;
    for (const auto& e : analytics.events)
        if (e.name == "Tutorial") reported.push_back(e.param("Step")->asText());
    // One analytics report for each step. Its value begins with the step's index, so entry 12 of
    // the list starts with 12.
    ASSERT_EQ(reported.size(), ids.size());
    EXPECT_EQ(reported.front(), "0_Welcome");
    EXPECT_EQ(reported[12], "12_DeliverClick");
    EXPECT_EQ(analytics.count("TutorialComplete"), 1);
    auto& sdk = engine::PublisherSdkStandIn::current();
    int shownReports = 0, doneReports = 0;
    // Status "2" is counted as done and any other value as shown. Done must match the number of
    // steps exactly, while a step may report being shown more than once.
    for (const auto& e : sdk.events)
        if (e.name == "user_tutorial") ++(e.params.at("tutorial_status") == "2" ? doneReports : shownReports);
    EXPECT_EQ(doneReports, kTutorialSteps);
    EXPECT_GE(shownReports, kTutorialSteps);
    EXPECT_EQ(sdk.realNameVerifications, 1) << "once, after the fourth step";

    // The finished tutorial stays finished and gates nothing.
    restart();
    EXPECT_TRUE(TutorialController::isFinish());
    EXPECT_TRUE(TutorialController::canChipClick());
    // Three seconds give anything that starts with a delay after the boot time to appear.
    app->advance(3);
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(overlayShown());
}

// The first delivery starts the starter offer, which shows after it; during the tutorial the character
// has her last words then, so the offer comes once she has said goodbye, not under her popup.
TEST_F(TutorialTest, TheOfferAfterTheFirstTaskWaitsForTheCharactersGoodbye) {
    // Step 13 is the character's popup after the style choice. It has to be on screen, since the
    // offer is checked against it.
    playTo(13, true);
    // playTo can fail without ending this test, and the checks below would then run at the wrong
    // step.
    if (HasFatalFailure()) return;
    ASSERT_EQ(currentStep().type, TutorialStepType::Popup);
    // Two seconds without a tap, enough for an offer that did not wait to come up.
    app->advance(2);
    EXPECT_TRUE(popupShown());
    EXPECT_FALSE(shown("OfferPopup")) << "not under the character's popup";

    playToTheEnd();
    if (HasFatalFailure()) return;
    app->advance(0.5);
    EXPECT_TRUE(shown("OfferPopup")) << "once she has done";
    EXPECT_FALSE(popupShown());
}

TEST_F(TutorialTest, TheConsentIsAskedBeforeTheTutorialSpeaks) {
    // SetUp has already booted a game with consent given. That app is taken down before its save
    // is deleted, and the second boot then starts without a save and without consent.
    consented = false;
    app.reset();
    std::filesystem::remove(savePath);
    boot();
    // Even after four seconds the welcome must not have begun, because the consent popup is still
    // unanswered.
    app->advance(4);
    EXPECT_TRUE(shown("PrivacyPopup"));
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(TutorialController::isShowing());
    ASSERT_TRUE(testing_support::tapObject(*app, UIController::popups().find("PrivacyPopup")->tween->child("OkButton")));
    app->advance(1.5);
    EXPECT_TRUE(popupShown()) << "the welcome follows the consent";
}

TEST_F(TutorialTest, APopupTapFirstEndsTheTypingThenGoesOn) {
    app->advance(1.05);  // the welcome has begun to type
    ASSERT_TRUE(popupShown());
    const engine::Text* text = tutorial().popupDescText.get();
    const std::string whole = L::s("tutorial_welcome");
    // While typing, the raw text differs from the whole line because it carries the marks that
    // hide the tail. visibleText() already gives the full line, so the layout does not shift as
    // letters appear.
    EXPECT_NE(text->text, whole);
    EXPECT_EQ(text->visibleText(), whole) << "the untyped tail keeps its place, hidden";
    engine::GameObject* popup = tutorial().tutorialPopup->gameObject();
    // The first tap completes the text and leaves the step at 0; the second, with the text
    // complete, moves on to step 1.
    testing_support::tapObject(*app, popup);
    EXPECT_EQ(text->text, whole);
    EXPECT_EQ(TutorialController::currentStep(), 0) << "a tap while it types only shows the whole text";
    testing_support::tapObject(*app, popup);
    EXPECT_EQ(TutorialController::currentStep(), 1);
    app->runFrames(2);
    EXPECT_TRUE(popupShown()) << "the next step speaks too: the popup stays";
    // The wait lets the second line finish typing by itself, so a single tap is enough to reach
    // step 2.
    app->advance(3);
    testing_support::tapObject(*app, popup);
    EXPECT_EQ(TutorialController::currentStep(), 2);
    app->advance(1);
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(overlayShown()) << "the hand on Play";
}

TEST_F(TutorialTest, DuringTheMergeOnlyTheHintsFirstChipMovesAndOnlyOntoItsPartner) {
    // Step 4 is the merge lesson. The two chips of the hint are the only pair the player may bring
    // together while it shows.
    playTo(4, true);
    if (HasFatalFailure()) return;
    Chip* first = FieldController::hintChip1();
    Chip* second = FieldController::hintChip2();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->item, second->item);
    EXPECT_EQ(first->trash(), 0);
    // The hand hangs under the chip's parent rather than the chip.
    EXPECT_EQ(tutorial().tutorialArrowGO()->parent(), first->gameObject()->parent()) << "the hand starts at it";
    const int firstCell = first->cellId();

    // another chip does not move, the hinted one goes back from any other, and popups stay shut
    Chip* other = nullptr;
    // Picks a chip that could move in normal play: on the board, uncovered, no source and not part
    // of the hint. If several fit, the last one is taken.
    for (const auto& ref : ItemsController::chips())
        if (Chip* c = ref.get(); c && c != first && c != second && c->inField() && c->trash() == 0 && !c->item->isSource)
            other = c;
    ASSERT_NE(other, nullptr);
    const int otherCell = other->cellId();
    // Both wrong drags are tried: another chip onto the hinted one, then the hinted one onto that
    // other chip. Each time the dragged chip must be back in its cell and the step still 4.
    testing_support::drag(*app, testing_support::centreOf(*other->gameObject()),
                          testing_support::centreOf(*first->gameObject()));
    app->advance(0.5);
    EXPECT_EQ(other->cellId(), otherCell);
    testing_support::drag(*app, testing_support::centreOf(*first->gameObject()),
                          testing_support::centreOf(*other->gameObject()));
    app->advance(0.5);
    EXPECT_EQ(first->cellId(), firstCell);
    EXPECT_EQ(TutorialController::currentStep(), 4);
    app->advance(2.5);
    EXPECT_TRUE(tutorial().tutorialArrowGO()->activeSelf()) << "the hand's loop runs again";
    // The request goes straight to the controller, past any button, so it is the popup gate that
    // refuses it.
    UIController::showPopup("ShopPopup");
    EXPECT_FALSE(shown("ShopPopup"));

    // The one permitted drag. The merge completes step 4 and the hand is removed as step 5 begins.
    testing_support::drag(*app, testing_support::centreOf(*first->gameObject()),
                          testing_support::centreOf(*second->gameObject()));
    app->advance(0.5);
    EXPECT_EQ(TutorialController::currentStep(), 5);
    EXPECT_EQ(tutorial().tutorialArrowGO(), nullptr);
}

// The source lesson's hand: one tap on its source drops, as it shows, though the player tapped another
// chip first.
TEST_F(TutorialTest, TheLessonsSourceDropsAtOneTapThoughAnotherChipWasTappedFirst) {
    playTo(6, true);
    if (HasFatalFailure()) return;
    // In this lesson the hand is a child of the source chip itself, so the source is read from the
    // hand and need not be searched for.
    Chip* source = tutorial().tutorialArrowGO()->parent()->GetComponent<Chip>();
    ASSERT_NE(source, nullptr);
    Chip* other = nullptr;
    // Sources and consumables are left out, since the tap on this chip is meant to do no more than
    // select it.
    for (const auto& ref : ItemsController::chips())
        if (Chip* c = ref.get(); c && c->inField() && c->trash() == 0 && !c->item->isSource && !c->item->consumable())
            other = c;
    ASSERT_NE(other, nullptr);
    testing_support::tapObject(*app, other->gameObject());
    app->advance(0.3);
    // This confirms the starting point: the selection is on another chip. Without it the single
    // tap below would prove nothing about a source that was not selected.
    ASSERT_EQ(Chip::instance(), other) << "a tap elsewhere selects that chip";
    testing_support::tapObject(*app, source->gameObject());
    app->advance(0.5);
    EXPECT_EQ(TutorialController::currentStep(), 7) << "one tap on the source, as the hand shows";
}

// The line after the source lesson tells what its drop cost, in both languages.
TEST_F(TutorialTest, TheLessonsDropCostsWhatTheLineAfterItSays) {
    playTo(6, true);
    if (HasFatalFailure()) return;
    Chip* source = tutorial().tutorialArrowGO()->parent()->GetComponent<Chip>();
    ASSERT_NE(source, nullptr);
    // The expected price follows the item's own setting: a spending source lowers the energy by 1,
    // a free one by 0. Both values are read before the tap.
    const bool spends = source->item->isEnergySpending;
    const int energy = Currency::GetValue(ItemType::Energy);
    testing_support::tapObject(*app, source->gameObject());
    app->advance(0.5);
    ASSERT_EQ(TutorialController::currentStep(), 7);
    EXPECT_EQ(Currency::GetValue(ItemType::Energy), energy - (spends ? 1 : 0));

    struct Language {
        engine::SystemLanguage language;
        const char* free;
    };
    // The step stays the same while the language changes, so the line is looked up anew for each
    // language. The word for "free" is demanded only if the source does not spend energy.
    for (const Language& l : {Language{engine::SystemLanguage::English, "free"},
                              Language{engine::SystemLanguage::ChineseSimplified, "\u514D\u8D39"}}) {
        LocalizationController::setLanguage(static_cast<int>(l.language));
        const std::string line = L::s("tutorial_energy");
        if (!spends) {
            EXPECT_NE(line.find(l.free), std::string::npos) << "a free drop is told free: " << line;
        }
    }
}

// The board's Home and a ready task's Show lead to the room during the board's lessons too: the room
// waits dimmed with a hand on Play, its badge out of reach, and Play leads back to the lesson, its hand
// on its target.
struct LeaveCase {
    // 4 is the merge lesson and 6 the source lesson, the two during which the player may leave.
    int step;
    const char* way;  // the board button that leaves
};

class TutorialLeaveBoardTest : public TutorialTest, public ::testing::WithParamInterface<LeaveCase> {};

// Leaves the board in the middle of a lesson, looks at the room the player lands in, goes back
// with Play and then lets the bot finish the tutorial, so that a detour leaves nothing behind that
// blocks later steps.
TEST_P(TutorialLeaveBoardTest, TheRoomLeadsBackToTheLessonWithItsHandOnItsTarget) {
    const LeaveCase c = GetParam();
    playTo(c.step, true);
    if (HasFatalFailure()) return;
    engine::GameObject* hand = tutorial().tutorialArrowGO();
    ASSERT_NE(hand, nullptr);
    // Kept from before the detour, to compare with the target the hand has after the return.
    engine::GameObject* target = hand->parent();
    engine::GameObject* canvas = UIController::instance()->canvasUI->gameObject();
    engine::GameObject* leave = nullptr;
    if (std::string(c.way) == "Home") {
        leave = canvas->child("GameUI/Bottom/HomeButton");
    } else {
        // Rows of unready tasks hide this button, so the search looks for one that is really
        // visible. If no row has it, leave stays null and the assertion names the way that failed.
        engine::GameObject* rows = TasksPopup::instance()->tasksGroup.get();
        for (const auto& row : rows->children())
            if (engine::GameObject* show = row->child("Indicator/ShowButton"); show && show->activeInHierarchy())
                leave = show;
    }
    ASSERT_NE(leave, nullptr) << c.way;
    testing_support::tapObject(*app, leave);
    app->advance(2);
    RoomUI* room = RoomUI::instance();
    ASSERT_TRUE(room->gameObject()->activeInHierarchy()) << "the room shows";
    engine::GameObject* play = room->_playButton->gameObject();
    EXPECT_TRUE(overlayShown());
    EXPECT_NE(play->child("Hand(Clone)"), nullptr);
    // The overlay is up across the room, so the topmost hit at the button's centre has to be Play
    // or a part of it.
    const auto onPlay = engine::EventSystem::current()->RaycastAll(testing_support::centreOf(*play));
    ASSERT_FALSE(onPlay.empty());
    EXPECT_TRUE(onPlay.front().gameObject->transform().IsChildOf(&play->transform())) << "Play takes the tap";
    // The first open task's furniture carries the badge that would open its popup. The check is
    // the reverse of the one for Play: something must lie over the badge and take the tap.
    Task* first = TasksController::activeTasks().front();
    engine::GameObject* badge = first->furniture->taskGO.get();
    ASSERT_NE(badge, nullptr);
    const auto onBadge = engine::EventSystem::current()->RaycastAll(testing_support::centreOf(*badge));
    ASSERT_FALSE(onBadge.empty());
    EXPECT_FALSE(onBadge.front().gameObject->transform().IsChildOf(&badge->transform()))
        << "the badge, which opens nothing during the lesson, is out of reach";
    EXPECT_FALSE(room->taskPointer && room->taskPointer->activeInHierarchy()) << "and nothing points at it";

    testing_support::tapObject(*app, play);
    app->advance(2);
    EXPECT_FALSE(room->gameObject()->activeInHierarchy());
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(play->child("Hand(Clone)"), nullptr);
    // Leaving and returning neither completed the lesson nor set it back, and the hand must be on
    // the same object as before.
    EXPECT_EQ(TutorialController::currentStep(), c.step);
    ASSERT_TRUE(TutorialController::isShowing());
    ASSERT_NE(tutorial().tutorialArrowGO(), nullptr);
    EXPECT_EQ(tutorial().tutorialArrowGO()->parent(), target) << "the lesson's hand is on its target";
    EXPECT_TRUE(tutorial().tutorialArrowGO()->activeInHierarchy());
    playToTheEnd();
    // Play is raised above the overlay by a Canvas component of its own. It must be gone at the
    // end, or the button would keep drawing above other things.
    EXPECT_EQ(play->GetComponent<engine::Canvas>(), nullptr) << "Play is lowered again";
}

// Both lessons crossed with both ways out, four cases, named like "MergeByHome" or "SourceByShow".
// Test names have to be unique and made of plain letters and digits.
INSTANTIATE_TEST_SUITE_P(BoardLessons, TutorialLeaveBoardTest,
                         ::testing::Values(LeaveCase{4, "Home"}, LeaveCase{6, "Home"}, LeaveCase{4, "Show"},
                                           LeaveCase{6, "Show"}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) {
                             return std::string(info.param.step == 4 ? "Merge" : "Source") + "By" + info.param.way;
                         });

// A restart at each step, on screen or waiting: the game resumes at the last stored step, and from
// there the player is never left without a way on.
struct RestartCase {
    // The step at which the game is ended, by its index in the step list.
    int step;
    // False means the step is current but not on screen yet, because the game still waits for
    // something else.
    bool showing;
    // The step expected right after the restart. It is at most the step reached, since progress is
    // stored at certain steps only.
    int resumesAt;
};

class TutorialRestartTest : public TutorialTest, public ::testing::WithParamInterface<RestartCase> {};

// Ends the game at the given step, starts it again from what was stored, and has the bot play on
// while each poll checks that the player still has a way forward.
TEST_P(TutorialRestartTest, ResumesAtItsLastStoredStepAndPlaysToTheEnd) {
    const RestartCase c = GetParam();
    playTo(c.step, c.showing);
    if (HasFatalFailure()) return;
    app->advance(0.2);
    restart();
    EXPECT_EQ(TutorialController::currentStep(), c.resumesAt);
    // A new bot, made after the restart, because the one in playTo belonged to the game before it.
    PlayerBot bot(*app);
    const bool done = bot.playUntil(
        [&] {
            expectAWayOn();
            return TutorialController::isFinish();
        },
        600);
    ASSERT_TRUE(done) << "stuck at " << TutorialController::currentId() << "; last: " << bot.lastAction();
    // Whichever step the game was ended at, the first task must end up delivered, so repeating
    // steps after a restart does not lose the delivery.
    EXPECT_TRUE(TasksController::FindDefaultTask("1_Task_1_1")->completed());
}

std::vector<RestartCase> restartCases() {
    // stored: 2 once the room's two popups are read, 10 once the ready task is shown, 13 once it is
    // delivered, 14 once its style is praised
    const int resume[kTutorialSteps] = {0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 10, 10, 10, 13, 14};
    std::vector<RestartCase> cases;
    // Indexed by step: a game ended at step 9 resumes at 2, and one ended at step 12 resumes at
    // 10, so steps 10 and 11 are played once more.
    for (int i = 0; i < kTutorialSteps; ++i) cases.push_back({i, true, resume[i]});
    cases.push_back({13, false, 13});  // delivered, the style still to choose
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryStep, TutorialRestartTest, ::testing::ValuesIn(restartCases()),
                         [](const ::testing::TestParamInfo<RestartCase>& info) {
                             // The suffix is needed for step 13, which occurs twice: "Step13Shown"
                             // and "Step13BeforeItShows".
                             return "Step" + std::to_string(info.param.step) +
                                    (info.param.showing ? "Shown" : "BeforeItShows");
                         });

TEST_F(TutorialTest, TheEventDialogSpeaksLineByLineThenPointsAtPlay) {
    // The step is current but not showing, so the tutorial popup is free for the event's dialog.
    playTo(13, false);  // the style popup is up; the tutorial waits for its choice
    if (HasFatalFailure()) return;
    TutorialController::showEventTutorialDialog();
    app->advance(1.2);
    ASSERT_TRUE(popupShown());
    ASSERT_NE(TutorialController::currentDialog(), nullptr);
    EXPECT_EQ(TutorialController::currentDialog()->id, "Event_1_Dialog_1");
    engine::GameObject* popup = tutorial().tutorialPopup->gameObject();
    std::vector<std::string> lines;
    // Taps through the dialog until none is current, with 12 taps as a limit. A tap may merely
    // finish the typing and leave the same line up, so an id is noted only when it differs from
    // the last one.
    for (int tap = 0; tap < 12 && TutorialController::currentDialog(); ++tap) {
        const std::string id = TutorialController::currentDialog()->id;
        if (lines.empty() || lines.back() != id) lines.push_back(id);
        testing_support::tapObject(*app, popup);
        app->advance(1);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Event_1_Dialog_1", "Event_1_Dialog_2", "Event_1_Dialog_3"}));
    EXPECT_EQ(TutorialController::currentStep(), 13) << "the dialog completes no step";
    engine::GameObject* play = RoomUI::instance()->_playButton->gameObject();
    ASSERT_NE(play->child("Hand(Clone)"), nullptr);
    EXPECT_FALSE(overlayShown()) << "the hint waits under the style popup";
    // The popup is switched off directly, without a style being chosen, so the tutorial stays at
    // step 13 and only the hint is affected. One frame later the overlay is back.
    UIController::popups().find("VariantsPopup")->gameObject()->SetActive(false);
    app->runFrames(1);
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(TutorialController::ShowHandSeparate());
    // The tap on Play uses the hint up: its hand, the overlay and the flag that a separate hand
    // shows all go.
    testing_support::tapObject(*app, play);
    app->runFrames(2);
    EXPECT_EQ(play->child("Hand(Clone)"), nullptr);
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(TutorialController::ShowHandSeparate());
}

TEST_F(TutorialTest, OnceFinishedNoDialogOrStepShows) {
    playToTheEnd();
    if (HasFatalFailure()) return;
    // Both entry points are called directly, the dialog's and the first step's. Each has to check
    // the finished state itself, so neither popup nor overlay may appear in the two seconds after.
    TutorialController::showEventTutorialDialog();
    TutorialController::showTutorial(0);
    app->advance(2);
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(overlayShown());
}

// The capsule hint's hand: stored as shown only when it really came up.
TEST_F(TutorialTest, TheCapsuleHintIsMarkedOnlyOnceItsHandIsUp) {
    playToTheEnd();
    if (HasFatalFailure()) return;
    RoomUI* room = RoomUI::instance();
    engine::GameObject* gasha = room->_GashaponBtn->gameObject();
    // A total of 20 completed tasks is enough for the hint to be due, so what holds it back below
    // is the occupied button and not the count.
    app->prefs().SetInt("taskTotalNum", 20);
    // another hint already holds the button: this one cannot show, and waits for a later chance
    ASSERT_TRUE(TutorialController::instantiateHandSeparately(gasha, room->_GashaponBtn.get(), false));
    // The hint tries to come up and finds another hand on the button. The mark stays 0, otherwise
    // the player would never get to see this hint.
    room->showButtons();
    EXPECT_EQ(app->prefs().GetInt("hasShowGashaTutorial", 0), 0);
    // Tapping the button removes the hand that occupied it, which clears the way for the second
    // attempt.
    testing_support::tapObject(*app, gasha);
    app->runFrames(2);
    EXPECT_EQ(gasha->child("Hand(Clone)"), nullptr);
    for (const auto& p : UIController::instance()->popupsList)  // the button opened the capsule machine's window
        if (p) p->gameObject()->SetActive(false);
    // The same call as before now succeeds, and with the hand in place the mark is stored as 1.
    room->showButtons();
    EXPECT_EQ(app->prefs().GetInt("hasShowGashaTutorial", 0), 1);
    EXPECT_NE(gasha->child("Hand(Clone)"), nullptr);
    EXPECT_TRUE(overlayShown());
}

// A popup that comes over a hint (the level-up after the delivery that unlocked the machine) takes the
// taps; the hint waits under it and is back once it has gone.
TEST_F(TutorialTest, AHintWaitsUnderAPopupThatComesOverIt) {
    playToTheEnd();
    if (HasFatalFailure()) return;
    // Gives the offer time to open, so the loop below can close it; a popup still to come would
    // cover the hint.
    app->advance(0.5);
    RoomUI* room = RoomUI::instance();
    engine::GameObject* gasha = room->_GashaponBtn->gameObject();
    app->prefs().SetInt("taskTotalNum", 20);
    for (const auto& p : UIController::instance()->popupsList)  // the offer that came after the goodbye
        if (p) p->gameObject()->SetActive(false);
    room->showButtons();
    app->runFrames(2);
    ASSERT_TRUE(overlayShown());
    engine::GameObject* hand = gasha->child("Hand(Clone)");
    ASSERT_NE(hand, nullptr);

    UIController::showPopup("LevelPopup");
    app->advance(1);
    // The hand is switched off and not destroyed, which is why the same pointer can be checked
    // again after the popup has gone.
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(hand->activeSelf());
    Popup* level = UIController::popups().find("LevelPopup");
    ASSERT_NE(level, nullptr);
    // The tap goes through the normal input path, so it reaches the X only if the hint's overlay
    // is really out of the way.
    testing_support::tapObject(*app, level->gameObject()->child("Tween/Header/CloseButton"));
    app->advance(1);
    EXPECT_FALSE(shown("LevelPopup")) << "its X took the tap";
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(hand->activeSelf());

    // The hint that came back still works like a new one: a tap on its button removes the hand and
    // the overlay for good.
    testing_support::tapObject(*app, gasha);
    app->runFrames(2);
    EXPECT_EQ(gasha->child("Hand(Clone)"), nullptr);
    EXPECT_FALSE(overlayShown());
}

}  // namespace
