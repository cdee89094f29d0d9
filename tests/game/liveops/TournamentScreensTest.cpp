#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "game/board/ItemView.h"
#include "game/liveops/EditNamePopup.h"
#include "game/liveops/LeaderboardEntryView.h"
#include "game/liveops/LeaderboardPopup.h"
#include "game/liveops/PlayerData.h"
#include "game/liveops/TournamentButton.h"
#include "game/liveops/TournamentFinishedPopup.h"
#include "game/offers/OfferBase.h"
#include "game/offers/OfferExtensions.h"
#include "game/offers/OffersController.h"
#include "game/progression/RoomUI.h"
#include "game/ui/TargetForFly.h"
#include "tests/game/liveops/TournamentFixture.h"

namespace {

using engine::DateTime;
using engine::GameObject;
using tournament_test::TournamentFixture;
using Tournaments::ActiveTournament;
using Tournaments::BotScore;
using Tournaments::LeaderboardEntryView;
using Tournaments::RewardData;
using Tournaments::TournamentButton;
using Tournaments::TournamentData;
using Tournaments::TournamentsController;

class TournamentScreensTest : public TournamentFixture {
protected:
    // A running tournament from Monday whose 49 bots have `botPoints` each; the player has `mine`.
    void bootWith(int botPoints, int mine, std::vector<RewardData> results = {}) {
        auto t = std::make_shared<ActiveTournament>();
        t->_id = "tournament_1";
        t->_startDate = monday().Ticks();
        t->_endDate = monday().AddSeconds(259140).Ticks();
        t->_userName = TournamentsController::DefaultUserName;
        t->_userScore = mine;
        for (int i = 0; i < 49; ++i)
            t->_bots.emplace_back(config()._botNames[static_cast<std::size_t>(i)],
                                  std::vector<BotScore>{{monday(), botPoints}});
        TournamentData data;
        data.tournament = t;
        data.rewards = std::move(results);
        stop();
        bootAt(DateTime(2026, 1, 5, 9, 0, 0), data.ToJson());
    }
    static TournamentButton& button() {
        return *RoomUI::instance()->gameObject()->GetComponentInChildren<TournamentButton>(true);
    }
    static GameObject* buttonObject() { return button()._tournamentButton->gameObject(); }
    static Tournaments::LeaderboardPopup& board() {
        return *popup("LeaderboardPopup")->GetComponent<Tournaments::LeaderboardPopup>();
    }
    // The cups on their way to the tournament button.
    static int cupsFlying() {
        int n = 0;
        for (Chip* chip : UIController::instance()->canvasUI->gameObject()->GetComponentsInChildren<Chip>())
            n += chip->item && chip->item->type == ItemType::TournamentCup && chip->claiming();
        return n;
    }
};

TEST_F(TournamentScreensTest, ThresholdsOpenTheLeaderboardWhenThePlayerClimbsToOrPastThem) {
    config()._thresholds = {10, 3};
    struct Case {
        int from, to;
        bool opens;
    };
    for (const Case c : {Case{12, 9, true}, Case{9, 8, false}, Case{12, 2, true}, Case{4, 3, true}, Case{3, 3, false},
                         Case{2, 12, false}, Case{INT_MAX, 10, true}})
        EXPECT_EQ(tournaments().HasPassedThreshold(c.from, c.to), c.opens) << c.from << " to " << c.to;
}

// The first point: the button comes up with the countdown, a cup flies to it half a second later, the
// score shows when it has landed, and climbing past a threshold opens the leaderboard once.
TEST_F(TournamentScreensTest, APointFliesACupToTheButtonThenShowsTheScoreAndTheBoardOnAThreshold) {
    bootWith(1, 0);
    config()._thresholds = {25, 10, 3, 1};
    EXPECT_FALSE(buttonObject()->activeSelf()) << "not taking part yet";
    EXPECT_EQ(button()._previousPosition, 50);

    tournaments().AddPlayerScore();  // 1 point: still below every bot of one
    EXPECT_TRUE(buttonObject()->activeSelf());
    app->advance(0.3);
    EXPECT_EQ(cupsFlying(), 0);
    app->advance(0.3);
    EXPECT_EQ(cupsFlying(), 1);
    EXPECT_EQ(TargetForFly::target(ItemType::TournamentCup)->gameObject()->parent(), buttonObject());
    EXPECT_EQ(button()._tournamentScore->text, "") << "not before the cup lands";
    app->advance(1.3);
    EXPECT_EQ(button()._tournamentScore->text, "1");
    EXPECT_FALSE(button()._tournamentTimer->_text->text.empty());
    EXPECT_FALSE(open("LeaderboardPopup")) << "50th to 50th passes no threshold";

    tournaments().AddPlayerScore();  // 2 points: first, past every threshold at once
    app->advance(2);
    EXPECT_TRUE(open("LeaderboardPopup"));
    EXPECT_EQ(events("TournamentLeaderboardPopupShow"), 1);
    EXPECT_EQ(button()._previousPosition, 1);
    ASSERT_TRUE(tapButton(popup("LeaderboardPopup")->gameObject()->child("Tween/Header/CloseButton")));
    app->advance(0.5);
    EXPECT_FALSE(open("LeaderboardPopup"));
    tournaments().AddPlayerScore();
    app->advance(2);
    EXPECT_FALSE(open("LeaderboardPopup")) << "already first";
    EXPECT_EQ(button()._tournamentScore->text, "3");
}

// A point scored while a popup covers the room (the offer shown at a start, with a task's follow-up
// owed from the last run): the cup waits under it and flies once the player has closed it.
TEST_F(TournamentScreensTest, ACupWaitsForThePopupOverTheRoomToClose) {
    bootWith(1, 0);
    OfferBase* starter = nullptr;
    for (OfferBase* o : OffersController::offers())
        if (o->id == "Offer_Starter") starter = o;
    ASSERT_NE(starter, nullptr);
    starter->activate();
    OfferExtensions::Show(starter);
    app->advance(0.5);
    ASSERT_TRUE(open("OfferPopup"));

    tournaments().AddPlayerScore();
    app->advance(3);
    EXPECT_EQ(cupsFlying(), 0) << "nothing flies over the offer";
    EXPECT_EQ(button()._tournamentScore->text, "");

    ASSERT_TRUE(tapButton(popup("OfferPopup")->gameObject()->child("Tween/Header/CloseButton")));
    app->advance(0.4);
    ASSERT_FALSE(open("OfferPopup"));
    EXPECT_EQ(cupsFlying(), 1);
    app->advance(1.3);
    EXPECT_EQ(button()._tournamentScore->text, "1");
}

// The leaderboard from the button: a row for each of the 50 players in order, the player's own row
// pinned in its style with its avatar, each place's first reward, and it closes when the countdown ends.
TEST_F(TournamentScreensTest, TheLeaderboardListsEveryPlayerPinsTheOwnRowAndClosesAtTheEnd) {
    bootWith(2, 3);
    ASSERT_TRUE(buttonObject()->activeSelf());
    ASSERT_TRUE(tapButton(buttonObject()));
    app->advance(0.5);
    ASSERT_TRUE(open("LeaderboardPopup"));
    const auto& rows = board()._entryProvider->Active();
    ASSERT_EQ(rows.size(), 50u);
    std::vector<int> places;
    for (const auto& row : rows) places.push_back(row->entry()->Position);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(places[static_cast<std::size_t>(i)], i + 1);

    LeaderboardEntryView& first = *rows.front();
    EXPECT_EQ(first._placeText->text, "1");
    EXPECT_EQ(first._nameText->text, "Canoe") << "the default name in English";
    EXPECT_EQ(first._scoreText->text, "3");
    EXPECT_TRUE(first._placeBackgrounds[0]._field->activeSelf()) << "the gold medal";
    EXPECT_TRUE(first._avatars[0]._field->activeSelf()) << "the player's own face";
    EXPECT_EQ(first._background->sprite, "leaderboard_row_mine");
    EXPECT_FALSE(first._editButton->gameObject()->activeSelf());
    ASSERT_TRUE(first._rewardView->gameObject()->activeSelf());
    EXPECT_EQ(first._rewardView->offerItem().item->id, "TournamentReward_4");

    LeaderboardEntryView& second = *rows[1];
    EXPECT_EQ(second._background->sprite, "leaderboard_row");
    EXPECT_NE(second._nameText->text, second.entry()->Player->Name()) << "a bot's name, in English";
    int faces = 0;
    for (const auto& icon : second._avatars) faces += icon._field->activeSelf();
    EXPECT_EQ(faces, 1);
    EXPECT_FALSE(second._avatars[0]._field->activeSelf());
    EXPECT_EQ(rows[30]->_rewardView->offerItem().item, nullptr) << "the last places' coins";
    EXPECT_FALSE(rows[30]->_rewardInfoButton->gameObject()->activeSelf()) << "coins have no item to show";

    LeaderboardEntryView& pinned = *board()._playerOverview;
    ASSERT_TRUE(pinned.gameObject()->activeSelf());
    EXPECT_EQ(pinned._placeText->text, "1");
    EXPECT_TRUE(pinned.entry()->Player->IsMine);
    EXPECT_EQ(events("TournamentLeaderboardPopupShow"), 1);
    for (const auto& e : engine::AnalyticsSinkStandIn::current().events) {
        if (e.name == "TournamentLeaderboardPopupShow") {
            EXPECT_EQ(e.param("Days")->asInteger(), 1);
        }
    }

    // a reward's info shows its item over the board
    ASSERT_TRUE(tapButton(first._rewardInfoButton->gameObject()));
    app->advance(0.5);
    EXPECT_TRUE(open("InfoPopup"));
    UIController::hidePopup("InfoPopup");
    app->advance(0.5);

    engine::Clocks::SetUtcNow(monday().AddSeconds(259140 + 1));
    app->advance(1);
    EXPECT_FALSE(open("LeaderboardPopup")) << "the tournament is over";
}

TEST_F(TournamentScreensTest, TheFinishedPopupNamesThePlaceAndAPlaceWithoutRewardClosesAtOnce) {
    bootWith(1, 0, {{"tournament_1", 60, 60}});
    ASSERT_TRUE(open("TournamentFinishedPopup"));
    auto& finished = *popup("TournamentFinishedPopup")->GetComponent<Tournaments::TournamentFinishedPopup>();
    auto* shown = finished._panels.back().Panel();
    ASSERT_TRUE(shown->gameObject()->activeSelf());
    EXPECT_EQ(shown->_subheader->text, "You are 60 out of 60");
    EXPECT_FALSE(shown->_rewardView->gameObject()->activeSelf()) << "no reward past the 50th";
    EXPECT_EQ(Tournaments::TournamentFinishedPanel::SubheaderText(1, 50), "You are the 1st!");
    EXPECT_EQ(Tournaments::TournamentFinishedPanel::SubheaderText(17, 50), "You are 17 out of 50");

    // the X takes the result: nothing flies, so the popup goes at once, and a second close does nothing
    GameObject* x = popup("TournamentFinishedPopup")->gameObject()->child("Tween/Header/CloseButton");
    ASSERT_TRUE(tapButton(x));
    EXPECT_FALSE(finished.isOpen());
    finished.OnBeforeClose();
    app->advance(0.3);
    EXPECT_FALSE(open("TournamentFinishedPopup"));
    EXPECT_TRUE(record().rewards.empty());
}

// The invitation, from the play button on the first tap of a day after a score change: its countdown,
// Later keeps the player in the room, Play goes to the board.
TEST_F(TournamentScreensTest, TheInvitationShowsTheCountdownAndPlayGoesToTheBoard) {
    bootWith(1, 2);
    RoomUI& room = *RoomUI::instance();
    tournaments().AddPlayerScore();
    ASSERT_EQ(room.scoredThisSession(), 1);
    ASSERT_TRUE(tapButton(room._playButton->gameObject()));
    app->advance(0.5);
    ASSERT_TRUE(open("TournamentInfoPopup"));
    EXPECT_FALSE(text("TournamentInfoPopup", "Tween/TimerStrip/Time").empty());
    ASSERT_TRUE(tapButton(popup("TournamentInfoPopup")->gameObject()->child("Tween/LaterButton")));
    app->advance(0.5);
    EXPECT_FALSE(open("TournamentInfoPopup"));
    EXPECT_TRUE(UIController::screens().find("RoomUI")->gameObject()->activeSelf());

    // the same day again: straight to the board
    tournaments().AddPlayerScore();
    ASSERT_TRUE(tapButton(room._playButton->gameObject()));
    app->advance(1);
    EXPECT_FALSE(open("TournamentInfoPopup"));
    EXPECT_TRUE(UIController::screens().find("GameUI")->gameObject()->activeSelf());

    UIController::instance()->showScreen("RoomUI");
    app->advance(1);
    room.LastInvitation(RoomUI::Today().AddDays(-1));
    tournaments().AddPlayerScore();
    ASSERT_TRUE(tapButton(room._playButton->gameObject()));
    app->advance(0.5);
    ASSERT_TRUE(open("TournamentInfoPopup"));
    ASSERT_TRUE(tapButton(popup("TournamentInfoPopup")->gameObject()->child("Tween/PlayButton")));
    app->advance(1);
    EXPECT_FALSE(open("TournamentInfoPopup"));
    EXPECT_TRUE(UIController::screens().find("GameUI")->gameObject()->activeSelf());
}

// The rename: a typed name becomes the player's and is stored; a blank one changes nothing.
TEST_F(TournamentScreensTest, TheEditNamePopupRenamesThePlayerWithATypedName) {
    bootWith(1, 1);
    auto tournament = std::const_pointer_cast<ActiveTournament>(tournaments().Data().tournament);
    auto* edit = popup("EditNamePopup")->GetComponent<Tournaments::EditNamePopup>();
    for (const char* typed : {"   ", "Robin"}) {
        tournament->EditPlayerName();
        app->advance(0.4);
        ASSERT_TRUE(open("EditNamePopup"));
        EXPECT_EQ(edit->_inputField->text(), "");
        edit->_inputField->setText(typed);
        ASSERT_TRUE(tapButton(edit->_confirmButton->gameObject()));
        app->advance(0.4);
        EXPECT_FALSE(open("EditNamePopup"));
    }
    EXPECT_EQ(tournaments().Data().tournament->UserName(), "Robin");
    EXPECT_EQ(record().tournament->UserName(), "Robin") << "stored with the record";
    EXPECT_EQ(LeaderboardEntryView::ShownName("Robin"), "Robin") << "a typed name shows as typed";
}

}  // namespace
