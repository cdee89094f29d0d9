/*
 * Builds the tournament's popups and its screen button as trees of objects, and hands the parts to
 * the components that run them. Each popup builder adds its component to the popup's own object,
 * lays the parts out on the given panel and stores them in the component's fields; the texts that
 * depend on the tournament start empty. The helpers at the top make the shared pieces: reward
 * lines, countdowns, leaderboard rows and the looks of the finished popup. Parts that depend on
 * the player's place or state start inactive.
 */
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "engine/core/GameObject.h"
#include "game/board/ItemView.h"
#include "game/core/TimerView.h"
#include "game/liveops/EditNamePopup.h"
#include "game/liveops/LeaderboardEntryView.h"
#include "game/liveops/LeaderboardPopup.h"
#include "game/liveops/TournamentButton.h"
#include "game/liveops/TournamentFinishedPanel.h"
#include "game/liveops/TournamentFinishedPopup.h"
#include "game/liveops/TournamentInfoPopup.h"
#include "game/scenes/PopupContents.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/Popup.h"
#include "game/ui/TargetForFly.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using scene_parts::button;
using scene_parts::field;
using scene_parts::kButton;
using scene_parts::kInk;
using scene_parts::kWhite;
using scene_parts::label;
using scene_parts::paint;
using scene_parts::placed;
using scene_parts::stretched;
using namespace Tournaments;

namespace {

constexpr Color kRowText{0.20f, 0.20f, 0.20f};
constexpr Color kMineText{0.55f, 0.30f, 0.05f};
constexpr Color kStrip{1, 1, 1, 0.6f};
constexpr Color kLater{0.55f, 0.57f, 0.62f};
constexpr Color kTournament{0.90f, 0.62f, 0.12f};
constexpr Color kInfoBadge{0.27f, 0.44f, 0.62f};
// The place, avatar, name and edit button hang from the row's left end, the score and reward from
// its right, so a narrower row pushes the two groups together. At 880 the name ends at 560 and the
// score starts at 580.
constexpr Vector2 kRow{880, 120};
constexpr int kAvatars = 8;  // the player's, and seven for the bots
constexpr int kMedals = 3;

// The header's X of a popup, for the popup's own close action in place of the plain hide.
engine::Button* headerClose(GameObject* panel) {
    // Gives null when the panel has no X or the X has no button, so callers test the result before
    // storing it. What was bound to the button is cleared first; otherwise the plain hide would
    // still run beside the popup's own action.
    GameObject* x = panel->child("Header/CloseButton");
    auto* b = x ? x->GetComponent<engine::Button>() : nullptr;
    if (b) b->onClick.ClearBound();
    return b;
}

// A reward line: its picture and its count beside it.
ItemView* rewardView(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, float icon,
                     int fontSize) {
    // The picture takes the left end and the count the rest, 2.2 font sizes wide, so they meet
    // without overlapping. With a picture of 80 and a font of 28 the count gets 61.6 and the whole
    // line is 141.6 wide.
    auto* go = placed(name, parent, anchor, offset, {icon + fontSize * 2.2f, icon});
    auto* view = go->AddComponent<ItemView>();
    view->_icon = paint(placed("Icon", go, {0, 0.5f}, {icon / 2, 0}, {icon, icon}), kWhite, false);
    view->_text = field(placed("Count", go, {1, 0.5f}, {-fontSize * 1.1f, 0}, {fontSize * 2.2f, icon}), "", fontSize,
                        kInk);
    // Both alignments are set to the left, so the count stays against its picture whichever of the
    // two the view applies.
    view->_itemTextAnchor = TextAnchor::MiddleLeft;
    view->_currencyTextAnchor = TextAnchor::MiddleLeft;
    return view;
}

// A countdown: its caption and the time left beside it.
TimerView* countdown(GameObject* parent, Vector2 offset, const std::string& caption) {
    // Caption and time are 380 wide each, centred 210 from their own ends of the 820 strip. That
    // leaves 20 at either end and 20 between them.
    auto* strip = placed("TimerStrip", parent, {0.5f, 1}, offset, {820, 70});
    paint(strip, kStrip, false);
    label(placed("Caption", strip, {0, 0.5f}, {210, 0}, {380, 60}), caption, 36, kInk, TextAnchor::MiddleLeft);
    auto* view = strip->AddComponent<TimerView>();
    view->_text = field(placed("Time", strip, {1, 0.5f}, {-210, 0}, {380, 60}), "", 36, kInk, TextAnchor::MiddleRight);
    return view;
}

// One leaderboard row: the place on its medal, the avatar, the name, the score and the place's reward.
LeaderboardEntryView* entryRow(const std::string& name, GameObject* parent) {
    auto* go = placed(name, parent, {0.5f, 1}, {0, -kRow.y / 2}, kRow);
    auto* row = go->AddComponent<LeaderboardEntryView>();
    row->_background = paint(go, kWhite, false);
    row->_styles = {{"leaderboard_row", kRowText}, {"leaderboard_row_mine", kMineText}};
    // The medals lie on top of each other, all switched off, and each is stored with its place so
    // that the right one can be picked. Places count from 1 here, and a place past kMedals has no
    // entry.
    for (int place = 1; place <= kMedals; ++place) {
        auto* medal = placed("Place" + std::to_string(place), go, {0, 0.5f}, {60, 0}, {84, 84});
        paint(medal, kWhite, false)->sprite = "leaderboard_place_" + std::to_string(place);
        medal->SetActive(false);
        row->_placeBackgrounds.push_back({place, medal});
    }
    // Shares the medals' spot and is made after them, so the number is drawn over the medal.
    row->_placeText = field(placed("PlaceText", go, {0, 0.5f}, {60, 0}, {84, 60}), "", 36, kInk);
    // Stacked and switched off like the medals, but numbered from 0: the entries run from avatar_0
    // to avatar_7, and the number in the sprite name must match the stored one.
    for (int avatar = 0; avatar < kAvatars; ++avatar) {
        auto* face = placed("Avatar" + std::to_string(avatar), go, {0, 0.5f}, {160, 0}, {88, 88});
        paint(face, kWhite, false)->sprite = "avatar_" + std::to_string(avatar);
        face->SetActive(false);
        row->_avatars.push_back({avatar, face});
    }
    row->_nameText = field(placed("NameText", go, {0, 0.5f}, {390, 0}, {340, 60}), "", 36, kRowText,
                           TextAnchor::MiddleLeft);
    auto* edit = button("EditButton", go, {0, 0.5f}, {590, 0}, {50, 50}, kInfoBadge, "", 28);
    // Bound to the row component rather than to a fixed object, so that in a copied row the click
    // reaches the copy.
    edit->onClick.Bind(row, [](LeaderboardEntryView& r) { r.EditClick(); });
    edit->gameObject()->SetActive(false);
    row->_editButton = edit;
    row->_scoreText = field(placed("ScoreText", go, {1, 0.5f}, {-250, 0}, {100, 60}), "", 40, kRowText);
    ItemView* reward = rewardView("Reward", go, {1, 0.5f}, {-100, 0}, 80, 28);
    row->_rewardView = reward;
    // Made after the reward because it sits on the upper part of the reward's picture and has to
    // lie over it: the picture spans about 709 to 789 across the row, this button 722 to 762.
    auto* info = placed("InfoButton", go, {1, 0.5f}, {-138, 30}, {40, 40});
    auto* infoButton = info->AddComponent<engine::Button>();
    engine::Image* infoPicture = paint(info, kWhite);
    infoPicture->sprite = "info";
    infoButton->targetGraphic = infoPicture;
    infoButton->onClick.Bind(row, [](LeaderboardEntryView& r) { r.RewardInfoClick(); });
    row->_rewardInfoButton = infoButton;
    return row;
}

// One look of the finished popup: its picture, the place text, the reward lines and its button.
TournamentFinishedPanel* finishedPanel(GameObject* panel, int index, const std::string& picture,
                                       const std::string& title, const std::string& buttonCaption) {
    // All the looks fill the same area of the popup and end up inactive, so only the one chosen
    // for the player's place should be switched on.
    auto* go = stretched("Panel" + std::to_string(index), panel);
    auto* view = go->AddComponent<TournamentFinishedPanel>();
    paint(placed("Picture", go, {0.5f, 1}, {0, -310}, {260, 260}), kWhite, false)->sprite = picture;
    label(placed("Title", go, {0.5f, 1}, {0, -490}, {800, 70}), title, 52, kInk);
    view->_subheader = field(placed("Subheader", go, {0.5f, 1}, {0, -570}, {800, 60}), "", 40, kInk);
    auto* lines = placed("Rewards", go, {0.5f, 0}, {0, 380}, {800, 150});
    paint(lines, kStrip, false);
    auto* row = lines->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleCenter;
    // Three lines of 208 with two gaps of 60 take 744 of the 800 width. A fourth line, or a larger
    // font or picture, would not fit without changing these numbers.
    row->spacing = 60;
    // The first reward has a field of its own and the other two go into a list, in order from left
    // to right, which makes room for three rewards in a look.
    view->_rewardView = rewardView("Reward0", lines, {0.5f, 0.5f}, {0, 0}, 120, 40);
    for (int i = 1; i < 3; ++i)
        view->_moreRewardViews.emplace_back(rewardView("Reward" + std::to_string(i), lines, {0.5f, 0.5f}, {0, 0}, 120, 40));
    view->_closeButtons.emplace_back(button("CollectButton", go, {0.5f, 0}, {0, 150}, {420, 130}, kButton, buttonCaption, 52));
    go->SetActive(false);
    return view;
}

}  // namespace

void buildLeaderboardPopupContent(Popup* popup, GameObject* panel) {
    auto* board = popup->gameObject()->AddComponent<LeaderboardPopup>();
    // The list's width and height are worked out from this, so the panel must already have its
    // size when this is called.
    const Vector2 size = panel->transform().sizeDelta;
    board->_timerView = countdown(panel, {0, -190}, "Ends in");

    // Room kept above the list for the header and the countdown, whose strip ends 225 down, and
    // below it for the player's own row.
    const float top = 240, pinned = 170;
    // The last 40 keeps the list clear of the player's row. In a panel 1600 high the list is 1150
    // high, centred 815 down, and ends 210 above the bottom edge, while the player's bar reaches
    // up to 180. A panel of 450 or less would leave no list at all.
    const float height = size.y - top - pinned - 40;
    auto* view = placed("Scroll View", panel, {0.5f, 1}, {0, -top - height / 2}, {size.x - 60, height});
    auto* content = scene_parts::verticalScrollList(view, height);
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 8;
    column->padding = {10, 10, 8, 8};
    column->childAlignment = TextAnchor::UpperCenter;
    board->_content = content;

    auto* pool = content->AddComponent<EntryProvider>();
    LeaderboardEntryView* rowTemplate = entryRow("EntryTemplate", content);
    rowTemplate->gameObject()->SetActive(false);  // copied for every row, never shown itself
    pool->_tierPrefab = rowTemplate;
    // The container is the object that carries the column layout, so rows put there are stacked by
    // it and need no positions of their own.
    pool->_container = content;
    board->_entryProvider = pool;

    // The player's own row, pinned under the list.
    auto* mine = placed("PlayerOverview", panel, {0.5f, 0}, {0, 20 + pinned / 2}, {kRow.x + 20, pinned - 20});
    paint(mine, {0.95f, 0.80f, 0.40f}, false);
    LeaderboardEntryView* overview = entryRow("PlayerRow", mine);
    // entryRow() hangs a row from the top of its parent, which would leave this one against the
    // upper edge of the bar. Both anchors go to the middle and the offset to zero, so the row of
    // 120 has 15 above and below it in the bar of 150.
    overview->transform().anchorMin = overview->transform().anchorMax = {0.5f, 0.5f};
    overview->transform().anchoredPosition = {0, 0};
    board->_playerOverview = overview;
}

void buildTournamentInfoPopupContent(Popup* popup, GameObject* panel) {
    auto* info = popup->gameObject()->AddComponent<TournamentInfoPopup>();
    paint(placed("Picture", panel, {0.5f, 1}, {0, -330}, {280, 280}), kWhite, false)->sprite = "tournament";
    label(placed("Text1", panel, {0.5f, 1}, {0, -540}, {820, 60}), "Complete tasks to win cups", 42, kInk);
    label(placed("Text2", panel, {0.5f, 1}, {0, -610}, {820, 60}), "and climb the leaderboard.", 42, kInk);
    label(placed("Text3", panel, {0.5f, 1}, {0, -680}, {820, 60}), "The best places win prizes!", 42, kInk);
    info->_timerView = countdown(panel, {0, -790}, "Ends in");
    info->_acceptButton = button("PlayButton", panel, {0.5f, 0}, {190, 130}, {340, 130}, kButton, "Play", 56);
    info->_cancelButtons.emplace_back(button("LaterButton", panel, {0.5f, 0}, {-190, 130}, {340, 130}, kLater, "Later", 56));
    // The X joins the Later button in the same list, so closing from the header counts as
    // declining.
    if (engine::Button* x = headerClose(panel)) info->_cancelButtons.emplace_back(x);
}

void buildTournamentFinishedPopupContent(Popup* popup, GameObject* panel) {
    auto* finished = popup->gameObject()->AddComponent<TournamentFinishedPopup>();
    struct Look {
        int min, max;
        const char* picture;
        const char* title;
        const char* button;
    };
    // The ranges include both ends and follow on without a gap, so each place from 1 up has
    // exactly one look: place 3 takes the second, place 11 the last. The last upper end is the
    // largest 32-bit int, which leaves that range open. When one range changes, its neighbours
    // must change with it.
    const Look looks[] = {
        {1, 1, "tournament_place_1", "Champion!", "Collect"},
        {2, 3, "tournament_place_2", "On the podium!", "Collect"},
        {4, 10, "tournament_place_4", "In the top ten!", "Collect"},
        {11, 2147483647, "tournament_place_11", "Well played!", "Continue"},
    };
    int index = 0;
    for (const Look& look : looks) {
        // The index only names the objects, Panel0 to Panel3; it is the range stored beside the
        // view that ties a look to its places.
        TournamentFinishedPanel* view = finishedPanel(panel, index++, look.picture, look.title, look.button);
        RewardRange range;
        range._minIndex = look.min;
        range._maxIndex = look.max;
        finished->_panels.push_back({range, view});
    }
    // The X belongs to the popup as a whole, while each look keeps its own collect button in its
    // panel's list.
    if (engine::Button* x = headerClose(panel)) finished->_closeButtons.emplace_back(x);
}

void buildEditNamePopupContent(Popup* popup, GameObject* panel) {
    auto* edit = popup->gameObject()->AddComponent<EditNamePopup>();
    auto* box = placed("InputField", panel, {0.5f, 1}, {0, -260}, {720, 110});
    paint(box, kWhite);
    auto* input = box->AddComponent<engine::InputField>();
    input->characterLimit = 16;
    input->textComponent = field(placed("Text", box, {0.5f, 0.5f}, {0, 0}, {680, 90}), "", 44, kInk, TextAnchor::MiddleLeft);
    // Same rectangle, font size and alignment as the typed text, so the name begins just where the
    // hint stood.
    auto* hint = label(placed("Placeholder", box, {0.5f, 0.5f}, {0, 0}, {680, 90}), "Type your name", 44,
                       {0.6f, 0.6f, 0.6f}, TextAnchor::MiddleLeft);
    input->placeholder = hint;
    edit->_inputField = input;
    edit->_confirmButton = button("ConfirmButton", panel, {0.5f, 0}, {0, 110}, {380, 120}, kButton, "OK", 52);
    if (engine::Button* x = headerClose(panel)) edit->_cancelButtons.emplace_back(x);
}

// The tournament button: a cup with the score, the countdown under it. Shown while the player takes part.
void buildTournamentButton(GameObject* parent, Vector2 offset) {
    auto* holder = placed("TournamentButton", parent, {0.5f, 0.5f}, offset, {150, 200});
    // The component goes on the holder, not on the button object below it, which is the part that
    // gets hidden.
    auto* view = holder->AddComponent<TournamentButton>();
    auto* go = placed("Button", holder, {0.5f, 1}, {0, -65}, {130, 130});
    auto* b = go->AddComponent<engine::Button>();
    b->targetGraphic = paint(go, kTournament);
    auto* icon = placed("Icon", go, {0.5f, 1}, {0, -40}, {66, 66});
    paint(icon, kWhite, false)->sprite = "tournament";
    icon->AddComponent<TargetForFly>()->type = ItemType::TournamentCup;  // the cups of the points fly here
    view->_tournamentScore = field(placed("ScoreText", go, {0.5f, 0}, {0, 26}, {130, 44}), "", 34, kWhite);
    // Hangs below the button but is still its child. The button covers the holder's top 130 and
    // the strip runs from 142 to 186, inside the holder's 200.
    auto* strip = placed("Timer", go, {0.5f, 0}, {0, -34}, {150, 44});
    paint(strip, {0.20f, 0.20f, 0.25f, 0.85f}, false);
    auto* timer = strip->AddComponent<TimerView>();
    timer->_text = field(stretched("Text", strip), "", 26, kWhite);
    view->_tournamentButton = b;
    view->_tournamentTimer = timer;
    // Hides the cup, score and countdown together, as they are all children of this object. The
    // holder stays active, so its TournamentButton is not switched off along with what it shows.
    go->SetActive(false);
}
