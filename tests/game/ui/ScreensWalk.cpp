/*
 * Drives the running game from screen to screen and hands each stop to a check supplied by the
 * caller, while the content to be looked at is on display. Canvas screens reach the check as a
 * root object, toolkit windows as a component, and the two text collectors gather what a viewer
 * could read in either. The long walk notes the clip rects before each check, so a check can ask
 * which part of a graphic is visible. Stops build on the state left by earlier ones (currency,
 * event, clock), so their order matters; the tutorial walk replaces the app with a fresh one.
 */
#include "tests/game/ui/ScreensWalk.h"

#include <algorithm>
#include <unordered_map>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Slider.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Clocks.h"
#include "game/offers/OfferBase.h"
#include "game/offers/OfferExtensions.h"
#include "game/offers/OffersController.h"
#include "engine/toolkit/Controller.h"
#include "game/board/Chip.h"
#include "game/board/FindPopup.h"
#include "game/board/ItemExtensions.h"
#include "game/board/ItemsController.h"
#include "game/board/StorageController.h"
#include "game/economy/Currency.h"
#include "game/liveops/Achievement.h"
#include "game/liveops/AchievementRewardPopup.h"
#include "game/liveops/AchievementsManager.h"
#include "game/liveops/BPEventTips.h"
#include "game/liveops/EventController.h"
#include "game/liveops/LeaderboardPopup.h"
#include "game/liveops/TournamentFinishedPopup.h"
#include "game/liveops/TournamentInfoPopup.h"
#include "game/liveops/TournamentsController.h"
#include "game/offers/GoldenPassController.h"
#include "game/offers/VipController.h"
#include "game/progression/Furniture.h"
#include "game/progression/LevelController.h"
#include "game/progression/RoomController.h"
#include "game/core/LocalizationController.h"
#include "game/progression/RoomUI.h"
#include "game/progression/TutorialController.h"
#include "game/ui/BaseSprite.h"
#include "game/ui/InfoCsPop.h"
#include "game/ui/InfoPopup.h"
#include "game/ui/Popup.h"
#include "game/economy/ShopController.h"
#include "game/ui/UIController.h"
#include "game/ui/Window.h"
#include "tests/support/PackageWindows.h"
#include "tests/support/PlayerBot.h"
#include "tests/support/UiInput.h"

namespace ui_test {

namespace {
// The result of the lookup is dereferenced at once, so the name must belong to a registered
// screen.
engine::GameObject* screenRoot(const char* name) { return UIController::screens().find(name)->gameObject(); }

// The first piece of furniture of the shown room whose task badge shows.
Furniture* firstBadgedPiece() {
    // The list holds a single scene, so the search covers build index 1 alone; when that scene is
    // null, the function falls through to its null result.
    for (engine::Scene* scene : {engine::SceneManager::GetSceneByBuildIndex(1)})
        if (scene)
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (Furniture* f : root->GetComponentsInChildren<Furniture>())
                    if (f->taskGO && f->taskGO->activeInHierarchy()) return f;
    return nullptr;
}

// A chain with rewards waiting on a fresh save, whose source has a source of its own.
constexpr const char* kChainItem = "Tool_2";

// An achievement of the content by its id.
Achievements::Achievement* achievement(const char* id) {
    // The result is null for an unknown id and also for an entry of another class, because of the
    // cast. The walk uses the result directly, so the ids it asks for must exist in the content.
    for (auto& a : Achievements::AchievementsManager::Instance().Achievements())
        if (a->Id() == id) return dynamic_cast<Achievements::Achievement*>(a.get());
    return nullptr;
}
// The item whose contents page is looked at, once in the canvas popup and once in the toolkit
// window.
constexpr const char* kContainer = "TournamentReward_1";

// Goes down the tree depth first, so texts come out with parents before children. Alpha is
// multiplied on the way down: a child at 0.08 under a parent at 0.5 ends at 0.04 and is left out,
// though its own value would pass.
void shownFields(const engine::GObject* o, float alpha, std::vector<const engine::GTextField*>& out) {
    // A hidden object ends its whole branch; its children are not visited even if they count as
    // displayed themselves.
    if (!o || !o->displayed()) return;
    alpha *= o->alpha();
    if (alpha < 0.05f) return;
    // The two casts are tested independently, so an object is listed for its own text and still
    // searched for children.
    if (auto* text = dynamic_cast<const engine::GTextField*>(o); text && !text->text().empty()) out.push_back(text);
    if (auto* com = dynamic_cast<const engine::GComponent*>(o))
        for (int i = 0; i < com->numChildren(); ++i) shownFields(com->GetChildAt(i), alpha, out);
}

// A first place as the finished popup shows it; the walk only looks, it never claims.
class ShownResult : public Tournaments::IRewardModel {
public:
    const Tournaments::RewardData& Data() const override { return data_; }
    // The rewards are looked up in the tournament configuration by the place stored in data_, here
    // 1, so the popup shows what the content gives for first place.
    const std::vector<OfferItem>* Rewards() const override {
        return Tournaments::TournamentsController::Instance()->Config().GetReward(data_.Place());
    }
    // Returns false without paying anything out, so showing this result leaves the player's
    // balance as it was.
    bool Claim(engine::Transform*) override { return false; }

private:
    Tournaments::RewardData data_{"tournament_1", 1, 50};
};

// The clip rects of the graphics drawn at the current stop.
std::unordered_map<const engine::Graphic*, engine::Rect>& clips() {
    // Built on first use and shared by noteClips, which fills it, and visiblePart, which reads it.
    // A graphic that is not clipped has no entry. The pointers serve as lookup keys only and are
    // not dereferenced.
    static std::unordered_map<const engine::Graphic*, engine::Rect> map;
    return map;
}
// What of r lies inside the clip rect c.
engine::Rect clipped(const engine::Rect& r, const engine::Rect& c) {
    // The intersection starts at the larger minimum and ends at the smaller maximum. With r
    // spanning x 10 to 110 and c spanning 50 to 250, x0 is 50 and x1 is 110, which gives a width
    // of 60.
    const float x0 = std::max(r.xMin(), c.xMin()), x1 = std::min(r.xMax(), c.xMax());
    const float y0 = std::max(r.yMin(), c.yMin()), y1 = std::min(r.yMax(), c.yMax());
    // Rects that do not meet would give a negative size, so it is held at 0 and callers can read
    // an empty size as nothing visible.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
void noteClips() {
    // Old entries must go first: a graphic that was clipped at an earlier stop but is not now
    // would otherwise still be cut, as would a new graphic at a reused address.
    clips().clear();
    for (const auto& item : engine::Canvas::DrawOrder())
        if (item.clipped) clips()[item.graphic] = item.clipRect;
}
}  // namespace

// Gives back r unchanged when the graphic has no noted clip. The rects are those of the latest
// stop of walk, and r must be in the same space as them, which is world space in shownTexts.
engine::Rect ScreensWalk::visiblePart(const engine::Graphic* g, engine::Rect r) {
    auto it = clips().find(g);
    return it == clips().end() ? r : clipped(r, it->second);
}

// Texts come out in draw order. A null root lifts the restriction to one branch and takes in the
// whole draw list.
std::vector<const engine::Text*> ScreensWalk::shownTexts(const engine::GameObject* root) {
    std::vector<const engine::Text*> out;
    for (const auto& item : engine::Canvas::DrawOrder()) {
        auto* text = dynamic_cast<const engine::Text*>(item.graphic);
        if (!text || !item.visible || item.alpha < 0.05f || text->visibleText().empty()) continue;
        if (root && !text->transform().IsChildOf(&root->transform())) continue;
        if (item.clipped) {
            // The clip comes straight from the draw item and not from the noted map, so this
            // function works without a preceding stop.
            const engine::Rect shown = clipped(text->transform().worldRect(), item.clipRect);
            // More than one unit must show in both directions. A text spanning y 95 to 115 in a
            // view that ends at 96 shows exactly 1 and is dropped.
            if (shown.width <= 1 || shown.height <= 1) continue;  // scrolled out of its view
        }
        out.push_back(text);
    }
    return out;
}

std::vector<const engine::GTextField*> ScreensWalk::shownTexts(const engine::GComponent* view) {
    std::vector<const engine::GTextField*> out;
    // The walk down the tree starts at full alpha, so only the view and its descendants count; a
    // null view gives an empty list.
    shownFields(view, 1, out);
    return out;
}

// Expects a booted app on the room screen. A failed ASSERT in the body returns from the function
// at once, so the stops after it are not visited.
void ScreensWalk::walk(const Stop& check) {
    // Wraps the caller's check so that the clips are taken from the same frame the check looks at.
    // Calling check directly would leave visiblePart with the rects of the previous stop.
    auto stop = [&check](const std::string& where, engine::GameObject* root) {
        noteClips();
        check(where, root);
    };
    // a point in the tournament: the room screen shows its button with the score and the countdown
    auto* tournaments = Tournaments::TournamentsController::Instance();
    tournaments->AddPlayerScore();
    app->advance(2);
    // the room, as a completion shows it: the progress panel in with its reward chip
    RoomUI* room = RoomUI::instance();
    engine::GameObject* progress = room->taskProgressSlider->gameObject()->parent();
    // The panel is moved by hand, so its resting height is kept here and put back after the stop;
    // later stops would otherwise show it still slid in.
    const float rest = progress->transform().anchoredPosition.y;
    progress->transform().anchoredPosition.y = RoomUI::kProgressShownY;
    room->taskProgressRewardChip->gameObject()->SetActive(true);
    // One frame lets the moved panel and the chip enter the draw list that the stop reads.
    app->runFrames(1);
    stop("the room screen", screenRoot("RoomUI"));
    progress->transform().anchoredPosition.y = rest;
    room->taskProgressRewardChip->gameObject()->SetActive(false);

    UIController::instance()->showScreen("GameUI");
    app->advance(2);
    // the storage box holding an item, with the tap hint a new player sees on it
    StorageController::addItem(ItemsController::GetItemByID("Tool_2"));
    app->advance(1);
    stop("the board", screenRoot("GameUI"));
    // The strip is looked at while the board is up, which is why the popup loop further down
    // passes over it.
    stop("the task strip", UIController::popups().find("TasksPopup")->gameObject());
    UIController::instance()->showScreen("RoomUI");
    app->advance(2);

    const auto entries = UIController::popups().entries();  // a copy: nothing here registers
    // Each round prepares what its popup needs, opens it, lets the animation run, stops, then
    // hides it and waits again, so that one popup is not still fading when the next is checked.
    // Popups without a branch of their own are opened by name alone.
    for (const auto& [name, popup] : entries) {
        if (name == "TasksPopup" || !popup) continue;
        if (name == "TaskPopup") {
            // This popup is opened as a player would, by a tap on the badge, so the room screen
            // must be up and some piece must have a visible badge.
            Furniture* piece = firstBadgedPiece();
            ASSERT_NE(piece, nullptr);
            ASSERT_TRUE(testing_support::tapObject(*app, piece->taskGO.get()));
        } else if (name == "VariantsPopup") {
            Furniture* piece = firstBadgedPiece();
            ASSERT_NE(piece, nullptr);
            // Opening by name carries no argument, so the piece is handed over through the shared
            // instance before the popup is shown.
            Furniture::instance(piece);
            UIController::showPopup(name);
        } else if (name == "LeaderboardPopup") {
            Window<Tournaments::Leaderboard, Tournaments::LeaderboardPopup>::Instance().Show(tournaments->Leaderboard());
        } else if (name == "TournamentInfoPopup") {
            Window<Tournaments::TournamentInfoModel, Tournaments::TournamentInfoPopup>::Instance().Show(
                Tournaments::TournamentInfoModel(tournaments->Timer(), nullptr));
        } else if (name == "TournamentFinishedPopup") {
            Window<std::shared_ptr<Tournaments::IRewardModel>, Tournaments::TournamentFinishedPopup>::Instance().Show(
                std::make_shared<ShownResult>());
        } else if (name == "LevelPopup") {
            // The experience is set to the total that reaches level 2 before the popup opens. The
            // value stays raised after this round and is set to 0 again before the event part.
            Currency::SetValue(ItemType::Exp, LevelController::expSumToLevel(2));
            UIController::showPopup(name);
        } else if (name == "InfoPopup") {
            ItemExtensions::ShowInfo(ItemsController::GetItemByID(kChainItem));
        } else if (name == "FindPopup") {
            // The item must be set before the source, since the source is worked out from it, and
            // both before the popup opens, as it is shown by name alone.
            FindPopup::item() = ItemsController::GetItemByID(kChainItem);
            FindPopup::source() = FindPopup::getSource(FindPopup::item());
            ASSERT_NE(FindPopup::getSource(FindPopup::source()), nullptr) << "the finder shows both rows";
            UIController::showPopup(name);
        } else if (name == "OfferPopup" || name == "ProgressionOfferPopup") {
            // a running offer of each kind, as after the tasks that start them
            const char* id = name == "OfferPopup" ? "Offer_Starter" : "Offer_Tiered";
            OfferBase* offer = nullptr;
            for (OfferBase* o : OffersController::offers())
                if (o->id == id) offer = o;
            ASSERT_NE(offer, nullptr) << id;
            // An offer may already be running at this point, so it is activated only when its
            // status is not Active.
            if (offer->Status() != OfferStatus::Active) offer->activate();
            OfferExtensions::Show(offer);
        } else if (name == "ContentPopup") {
            Window<Item*, ContentPopup>::Instance().Show(ItemsController::GetItemByID(kContainer));
        } else if (name == "AchievementPopup") {
            // rows in every state: a star to claim, in progress, the page's Join, all stars taken
            achievement("spend_gems")->Level(0);
            // The balance is set to 100 first so that the spend of 60 is covered whatever the
            // earlier rounds left.
            Currency::SetValue(ItemType::Gem, 100);
            Currency::Spend(ItemType::Gem, 60, "walk");
            auto* done = achievement("join_community");
            done->Quantity(1);
            // The level is taken from the achievement's own maximum, so the row stays complete if
            // the content gains or loses stars.
            done->Level(done->MaxLevel());
            UIController::showPopup(name);
        } else if (name == "AchievementRewardPopup") {
            Window<Achievements::IAchievement*, AchievementRewardPopup>::Instance().Show(achievement("spend_gems"));
        } else {
            UIController::showPopup(name);
        }
        app->advance(0.6);
        engine::GameObject* root = popup->gameObject();
        // A popup that is not active after its opening gets no stop and raises no failure; the
        // hide below runs either way.
        if (root->activeInHierarchy()) stop(name, root);
        UIController::hidePopup(name);
        app->advance(0.6);
    }

    // the VIP window of a player who is VIP already: the mark in the pay button's place
    VipController::vip(true);
    UIController::showPopup("VipPopup");
    app->advance(0.6);
    stop("VipPopup of a VIP", UIController::popups().find("VipPopup")->gameObject());
    UIController::hidePopup("VipPopup");
    app->advance(0.6);
    // The flag is cleared once the popup is gone, so the shop and event stops are seen as a player
    // without VIP.
    VipController::vip(false);

    // the shop scrolled to each of its sections, as its callers open it
    for (const char* section : {"Offers", "Coins", "FreeCoins", "Sale", "Daily", "Gems"}) {
        // The shop stays open from one section to the next and is hidden once after the loop; the
        // advance gives it time to reach the section.
        ShopController::showShop(section);
        app->advance(0.8);
        stop(std::string("ShopPopup at ") + section, UIController::popups().find("ShopPopup")->gameObject());
    }
    UIController::hidePopup("ShopPopup");
    app->advance(0.6);

    // The event once it runs: the notice that leads into it, the event room with its priced pieces, its
    // board and task strip; then, the event over, the notice that waits for the next one.
    Currency::SetValue(ItemType::Exp, 0);  // the level-up of the walk above would open over the room again
    app->prefs().SetInt("EventOpenLv", 0);
    EventController* events = EventController::instance();
    ASSERT_NE(events, nullptr);
    events->startFirstEvent();
    app->advance(1);
    ASSERT_TRUE(events->EventActive);
    Popup* notice = UIController::popups().find("EventNoticePopup");
    UIController::showPopup("EventNoticePopup");
    app->advance(0.6);
    stop("the notice of a running event", notice->gameObject());
    UIController::hidePopup("EventNoticePopup");
    app->advance(0.6);
    ASSERT_TRUE(testing_support::tapObject(*app, RoomUI::instance()->_eventButton->gameObject()));
    app->advance(2);
    // EventActive was already true once the event started; isEvent is checked only after the tap
    // on the event button has led into the room.
    ASSERT_TRUE(EventController::isEvent());
    stop("the event room", screenRoot("RoomUI"));
    engine::Scene* eventRoom = engine::SceneManager::GetSceneByBuildIndex(EventController::eventSceneBuildIndex());
    ASSERT_NE(eventRoom, nullptr);
    // The event room is a scene of its own, and the check runs once for each of its root objects,
    // every time under the same label.
    for (engine::GameObject* root : eventRoom->GetRootGameObjects()) stop("the event room's pieces", root);
    UIController::instance()->showScreen("GameUI");
    app->advance(2);
    stop("the event board", screenRoot("GameUI"));
    stop("the event's task strip", UIController::popups().find("TasksPopup")->gameObject());
    UIController::instance()->showScreen("RoomUI");
    app->advance(2);
    // its pass a few levels up, its ladder moved on to the next level; level 2 on the way brings its gift
    Popup* gift = UIController::popups().find("ActivityPopup");
    // The climb is made in two steps so that the gift of level 2 can be looked at and closed
    // before the pass goes on.
    Currency::AddGoldenStars(GoldenPassController::goldenStarsSumToLevel(2), "Task");
    app->advance(1);
    ASSERT_TRUE(gift->gameObject()->activeSelf()) << "level 2 of the pass brings its gift";
    stop("the gift of the pass's level 2", gift->gameObject());
    UIController::hidePopup("ActivityPopup");
    app->advance(0.6);
    // The sums are totals from the start, so only the difference is added. If levels 2 and 4 took
    // 10 and 30 stars, the first step would add 10 and this one 20, ending at 30.
    Currency::AddGoldenStars(
        GoldenPassController::goldenStarsSumToLevel(4) - GoldenPassController::goldenStarsSumToLevel(2), "Task");
    app->advance(1);
    for (const char* name : {"GoldenPassPopup", "BuyGoldenPassPopup"}) {
        UIController::showPopup(name);
        // The longer wait leaves time for the pass ladder to move on to the level reached. The
        // popup is not hidden yet, so the purchase popup opens on top of it.
        app->advance(4.5);
        stop(std::string("the golden pass: ") + name, UIController::popups().find(name)->gameObject());
    }
    // Closed in the reverse order of opening, the upper popup first.
    for (const char* name : {"BuyGoldenPassPopup", "GoldenPassPopup"}) {
        UIController::hidePopup(name);
        app->advance(0.6);
    }

    // Moving the clock eight days ahead ends the event and the tournament together. It is not
    // moved back, so everything after this line runs at the later time.
    engine::Clocks::SetUtcNow(engine::Clocks::UtcNow().AddDays(8));
    app->advance(2);
    ASSERT_FALSE(events->EventActive);
    // The end of the event must also have brought the player out of the event room, since the next
    // stops need the ordinary one.
    ASSERT_FALSE(EventController::isEvent());
    UIController::showPopup("EventNoticePopup");
    app->advance(0.6);
    stop("the notice before the next event", notice->gameObject());
    UIController::hidePopup("EventNoticePopup");
    app->advance(0.6);

    // the week also ended the tournament: its results wait for the room screen, and are taken
    auto& results = Window<std::shared_ptr<Tournaments::IRewardModel>, Tournaments::TournamentFinishedPopup>::Instance();
    app->advance(1.5);
    // More than one result may be waiting, each opening after the last is closed. The limit of
    // three keeps a window that will not close from looping forever; the assertion after the loop
    // then reports it.
    for (int shown = 0; results.IsVisible() && shown < 3; ++shown) {
        auto* popup = UIController::popups().find("TournamentFinishedPopup")->gameObject();
        stop("the tournament's results once it ended", popup);
        auto* view = popup->GetComponent<Tournaments::TournamentFinishedPopup>();
        ASSERT_TRUE(view && !view->_closeButtons.empty() && view->_closeButtons[0]);
        // Closing goes through the real button and not through a hide call, so the button itself
        // is tested too.
        ASSERT_TRUE(testing_support::tapObject(*app, view->_closeButtons[0]->gameObject()));
        app->advance(2.5);
    }
    ASSERT_FALSE(results.IsVisible()) << "the tournament's results close from their button";
}

void ScreensWalk::walkTutorial(const Stop& stop) {
    // Read while the old app still stands and set again after the boot, so the tutorial is seen in
    // the language the caller was walking.
    const int language = LocalizationController::language();
    // The old app is torn down before the save path changes, so it cannot write into the
    // tutorial's save.
    app.reset();
    savePath = dir.file("tutorial.db");
    // The flag is false for this boot alone and is set back right after it.
    tutorialDone = false;
    boot();
    tutorialDone = true;
    LocalizationController::setLanguage(language);
    testing_support::PlayerBot bot(*app);
    auto playTo = [&](int step) {
        // Being at the step is not enough: the tutorial must also be showing it, or the stop would
        // find the screen without its hint. The bot's last action goes into the failure message to
        // tell where play got stuck.
        const bool shown = bot.playUntil(
            [step] { return TutorialController::currentStep() == step && TutorialController::isShowing(); }, 200);
        ASSERT_TRUE(shown) << "tutorial step " << step << "; last: " << bot.lastAction();
        app->advance(3);  // the text typed out, the hand in its loop
    };
    // The steps are visited in rising order because the bot plays forward through one run; each
    // call continues from where the last one ended.
    playTo(0);
    stop("the tutorial's character", TutorialController::instance()->tutorialPopup->gameObject());
    playTo(2);
    stop("the tutorial's hand on the play button", screenRoot("RoomUI"));
    playTo(4);
    stop("the tutorial's hand on the first merge", screenRoot("GameUI"));
}

void ScreensWalk::walkWindows(const WindowStop& stop) {
    using testing_support::childAt;
    using testing_support::openWindow;
    // A null target counts as a failure and is not tapped. The wait after the tap lets the window
    // react before the caller looks at it.
    auto tap = [this](engine::GObject* o) {
        ASSERT_NE(o, nullptr);
        testing_support::tapGObject(*app, o);
        app->advance(0.5);
    };
    app->advance(2);
    ASSERT_TRUE(testing_support::tapObject(*app, RoomUI::instance()->_bookButton->gameObject()));
    app->advance(0.5);
    engine::GComponent* book = openWindow("ui://BookUI/BookUI");
    ASSERT_NE(book, nullptr);
    const char* const tabs[] = {"rooms", "products", "tools", "boxes", "other"};
    for (int i = 0; i < 5; ++i) {
        // Buttons are numbered from 1 and labels from 0: i = 0 taps ui/btn1 and reports the rooms
        // tab, i = 4 taps ui/btn5 and reports the last one.
        tap(childAt(book, "ui/btn" + std::to_string(i + 1)));
        stop(std::string("the book's ") + tabs[i], book);
    }
    // a fresh save has more than three rewards waiting: the take-all shows them in one window
    tap(childAt(book, "ui/getAllBtn"));
    engine::GComponent* rewards = openWindow("ui://CommonUI/RewardUI");
    ASSERT_NE(rewards, nullptr);
    stop("the book's take-all", rewards);
    tap(rewards);
    // A window that is not open is looked up as null, so null here means closed. EXPECT records a
    // failure but lets the walk go on.
    EXPECT_EQ(openWindow("ui://CommonUI/RewardUI"), nullptr) << "the reward window closes on a tap";
    tap(childAt(book, "ui/cloBtn"));
    EXPECT_EQ(openWindow("ui://BookUI/BookUI"), nullptr) << "the book closes from its X";

    auto info = BaseSprite::Show<InfoCsPop>(ItemsController::GetItemByID(kChainItem));
    app->advance(0.5);
    // The parts of the window are used from here on, so it must have been built first.
    ASSERT_TRUE(info->built());
    stop("the information window", info->mainView.get());
    tap(info->findBtn.get());
    // the source and contents pages cover the chain: each is looked at alone
    stop("the information window's source page", childAt(info->ui.get(), "findCom")->asCom());
    info->HideMask();
    tap(childAt(info->ui.get(), "closeBtn"));
    // The handle outlives the closed window, which is how its disposal can be read afterwards.
    EXPECT_TRUE(info->hasDispose);

    // A second window is opened for the container item, since the chain item above serves the
    // source page and this one the contents page.
    auto container = BaseSprite::Show<InfoCsPop>(ItemsController::GetItemByID(kContainer));
    app->advance(0.5);
    ASSERT_TRUE(container->built());
    tap(container->contentBtn.get());
    stop("the information window's contents page", childAt(container->ui.get(), "contentCom")->asCom());
    tap(childAt(container->ui.get(), "closeBtn"));

    // the mini-games, open once 22 tasks are done
    app->prefs().SetInt("taskTotalNum", 22);
    auto waitFor = [this](const std::function<bool()>& done, double seconds) {
        // Counts 60 frames to the second, so 2 seconds is at most 120 frames, and tests the
        // condition before each one, so a condition already met costs no frame.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) app->runFrames(1);
        // Asked once more after the loop, so a condition that comes true in the very last frame
        // still counts.
        return done();
    };
    constexpr const char* kMenu = "ui://ADPlayUI/ADPlayMainUI";
    // One row of the table below: the menu child to tap, the address of the window it opens and
    // the label for the stops.
    struct Game {
        const char* button;
        const char* url;
        const char* name;
    };
    // The menu is opened again for every game but looked at only the first time.
    bool first = true;
    for (const Game& game : {Game{"btn2D", "ui://ADPlayUI/ADPlayUI2D", "the nursery game"},
                             Game{"btn3D", "ui://ADPlayUI/ADPlayUI", "the cabin game"},
                             Game{"btn3D2", "ui://ADPlayUI/ADPlayUI3", "the kitchen game"}}) {
        ASSERT_TRUE(testing_support::tapObject(*app, RoomUI::instance()->_ADPlayButton->gameObject()));
        ASSERT_TRUE(waitFor([&] { return openWindow(kMenu) != nullptr; }, 2)) << "no mini-game menu";
        engine::GComponent* menu = openWindow(kMenu);
        if (first) stop("the mini-game menu", menu);
        first = false;
        ASSERT_TRUE(testing_support::tapGObject(*app, menu->GetChild(game.button)));
        // its board stands once the story is up and the board has shown
        ASSERT_TRUE(waitFor(
            [&] {
                engine::GComponent* win = openWindow(game.url);
                engine::GObject* cell = win ? childAt(win, "Board/cell0") : nullptr;
                // The cell and all its ancestors must be displayed, since a visible cell inside a
                // hidden parent is not on screen. With no window or no cell the loop has nothing
                // to go through and the result is false, so the wait continues.
                for (engine::GObject* o = cell; o; o = o->parent())
                    if (!o->displayed()) return false;
                return cell != nullptr;
            },
            6))
            << game.name << " shows no board";
        app->advance(0.6);  // and has faded in
        engine::GComponent* win = openWindow(game.url);
        stop(game.name, win);
        // The end page is brought up by switching the window's controller instead of playing the
        // game to its end; the single frame after it applies the change.
        win->GetController("c1")->setSelectedIndex(1);
        app->runFrames(1);
        stop(std::string(game.name) + "'s end page", win);
        // The window must be closed before the next round, which starts with a tap on the button
        // of the room screen behind it.
        tap(win->GetChild("cloBtn"));
        EXPECT_EQ(openWindow(game.url), nullptr) << game.name << " closes from its X";
    }

    auto tip = BaseSprite::Show<BPEventTips>();
    app->advance(0.5);
    // The view is used for both the stop and the search for the close button, so its presence is
    // checked first.
    ASSERT_NE(tip->mainView, nullptr);
    stop("the event coin tip", tip->mainView.get());
    tap(childAt(tip->mainView.get(), "mc/cloBtn"));
    EXPECT_TRUE(tip->hasDispose);
}

}  // namespace ui_test
