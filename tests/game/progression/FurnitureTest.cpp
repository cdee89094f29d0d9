#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/core/App.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdk/AnalyticsSink.h"
#include "game/board/ItemType.h"
#include "game/economy/Currency.h"
#include "game/liveops/EventController.h"
#include "game/progression/Furniture.h"
#include "game/progression/FurnitureClick.h"
#include "game/progression/FurnitureInfo.h"
#include "game/progression/LightningBakeCopyParameters.h"
#include "game/progression/Room.h"
#include "game/progression/RoomController.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"
#include "game/progression/TutorialController.h"
#include "game/progression/VariantsPopup.h"
#include "game/services/AdController.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/MainUiFixture.h"
#include "tests/support/UiInput.h"

using engine::GameObject;
using Price = FurnitureVariant::PriceType;

namespace {

FurnitureVariant price(Price type, int amount = 0) {
    FurnitureVariant v;
    v.priceType = type;
    v.price = amount;
    return v;
}

// Free, coins 50, gems 5, an ad, the capsule machine.
std::vector<FurnitureVariant> everyPrice() {
    return {price(Price::Free), price(Price::Coins, 50), price(Price::Gems, 5), price(Price::Ad), price(Price::Gasha)};
}

// The main scene with the rooms, a room camera and slots built as a room scene builds them.
class FurnitureTest : public ui_test::MainUiTest {
protected:
    void SetUp() override {
        MainUiTest::SetUp();
        // The room the game opens on comes up first; its own pieces are put away, so that only the
        // slots built here stand in the room.
        app->advance(2);
        if (GameObject* shown = GameObject::Find("Room")) shown->SetActive(false);
        rooms = RoomController::instance();
        if (!rooms) rooms = GameObject::Create("RoomController")->AddComponent<RoomController>();
        room1.id = 1;
        room2.id = 2;
        RoomController::rooms() = {&room1, &room2};
        Room::lastOpenedRoom(&room2);
        Room::currentOpenedRoom(&room1);
        auto* cameraGo = GameObject::Create("RoomCamera");
        cameraGo->transform().anchoredPosition = {540, 960};
        cameraGo->transform().anchoredZ = -1000;
        camera = cameraGo->AddComponent<engine::Camera>();
        camera->eulerAngles = {350, 10, 0};
        rooms->cameraRoom = camera;
        rooms->cameraRoomHelper = GameObject::Create("CameraHelper");
        rooms->cameraRotation = {350, 10, 0};
        rooms->cameraFieldOfView = 60;
        slotsRoot = GameObject::Create("Slots");
        // Another task stays open, so a follow-up step asks for notifications and opens no room.
        other.id = "1_Task_1_99";
        other.room = &room1;
        other.activeStarted = true;
        TasksController::activeTasks() = {&other};
    }

    // A task of room 1, completed with its default variant unless asked otherwise.
    Task* task(const std::string& id, bool completed = true) {
        auto t = std::make_unique<Task>();
        t->id = id;
        t->room = &room1;
        if (completed) t->variant(0);
        tasks.push_back(std::move(t));
        return tasks.back().get();
    }

    // A slot at (x, y): an old piece, a badge canvas with the task badge ("Filled", three icons), an empty
    // place, and one variant child per price, each holding a mesh with a picture of its own.
    Furniture* slot(Task* t, std::vector<FurnitureVariant> prices, float x = 700, float y = 1100,
                    bool pictures = true) {
        engine::App::BuildScope scope;
        auto* go = GameObject::Create("Slot", slotsRoot);
        go->transform().anchoredPosition = {x, y};
        go->transform().sizeDelta = {200, 200};
        auto* f = go->AddComponent<Furniture>();
        f->task = t;
        f->defaultFurniture = GameObject::Create("Old", go);
        f->hideGameobject = GameObject::Create("Hidden", go);
        f->emptyPlace = GameObject::Create("Empty", go);
        f->emptyPlace->SetActive(false);
        auto* badge = GameObject::Create("Badge", go);
        f->ui = badge->AddComponent<engine::Canvas>();
        f->taskGO = GameObject::Create("Task", badge);
        GameObject::Create("Filled", f->taskGO.get());
        f->taskIcons = GameObject::Create("Icons", f->taskGO.get());
        for (const char* icon : {"Hammer", "Brush", "Box"}) GameObject::Create(icon, f->taskIcons.get());
        f->variantsTr = GameObject::Create("Variants", go);
        f->variantsTr->transform().StretchToParent();
        for (std::size_t i = 0; i < prices.size(); ++i) {
            auto* v = GameObject::Create("V" + std::to_string(i), f->variantsTr.get());
            v->transform().StretchToParent();
            auto* mesh = GameObject::Create("Mesh", v);
            mesh->transform().StretchToParent();
            mesh->AddComponent<engine::MeshRenderer>();
            mesh->AddComponent<engine::Image>()->color = {0.2f * static_cast<float>(i), 0.5f, 0.5f};
            if (pictures) f->variantSprites.push_back("style_" + std::to_string(i));
        }
        f->variants = std::move(prices);
        return f;
    }

    // The slot's completion hands it to the popup, as the task popup's delivery does.
    void completeInto(Furniture* f) {
        Furniture::instance(f);
        UIController::instance()->StartCoroutine(UIController::instance()->furnitureUpdateView(true));
        app->advance(0.8);
    }

    static VariantsPopup* popupOf() { return popup("VariantsPopup")->GetComponent<VariantsPopup>(); }
    static GameObject* card(int i) {
        return popupOf()->group->transform().GetChild(i)->gameObject();
    }
    static int shownCards() {
        int n = 0;
        for (auto& c : popupOf()->group->children()) n += c->activeSelf() ? 1 : 0;
        return n;
    }
    static int shownVariant(Furniture* f) {
        for (std::size_t i = 0; i < f->variantsTr->childCount(); ++i)
            if (f->variantsTr->children()[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }
    // Each "level_win" request is counted in "levelNum" or, past the sixth, reaches the ad service.
    int followUps() const {
        return app->prefs().GetInt("levelNum", 0) + engine::PublisherSdkStandIn::current().adsOpenedFor("level_win");
    }
    // Taps a variant's button, first dragging the row sideways when the button lies beyond the view.
    void tapCard(int i) {
        const engine::Rect view = popupOf()->scroll->viewport->transform().worldRect();
        if (testing_support::centreOf(*card(i)).x > view.xMax()) {
            const float y = view.yMin() + view.height / 2;
            testing_support::drag(*app, {view.xMax() - 40, y}, {view.xMin() + 40, y});
            app->advance(1.5);
        }
        testing_support::tapObject(*app, card(i));
        app->advance(0.1);
    }
    void tapSelect() {
        testing_support::tapObject(*app, popup("VariantsPopup")->tween->child("SelectButton"));
        app->advance(0.5);
    }
    void tapClose() {
        testing_support::tapObject(*app, popup("VariantsPopup")->tween->child("Header/CloseButton"));
        app->advance(0.5);
    }
    static int analytics(const std::string& name) {
        int n = 0;
        for (const auto& e : engine::AnalyticsSinkStandIn::current().events) n += e.name == name ? 1 : 0;
        return n;
    }

    RoomController* rooms = nullptr;
    engine::Camera* camera = nullptr;
    GameObject* slotsRoot = nullptr;
    Room room1, room2;
    Task other;
    std::vector<std::unique_ptr<Task>> tasks;
};

TEST_F(FurnitureTest, OwnershipOfVariants) {
    // Variant 0 is everyone's; nothing else is owned until bought, and a purchase is stored.
    for (const std::string id : {"1_Task_1_1", "", "no such task"}) EXPECT_TRUE(Furniture::GetBuyed(id, 0)) << id;
    EXPECT_FALSE(Furniture::GetBuyed("1_Task_1_1", 2));
    Furniture::SetBuyed("1_Task_1_1", 2);
    EXPECT_TRUE(Furniture::GetBuyed("1_Task_1_1", 2));
    EXPECT_EQ(app->prefs().GetInt("FURNITURE_1_Task_1_1_VARIANT_2_AVAILABLE", 0), 1);

    // A variant configured as free needs no record.
    FurnitureInfo info;
    info.taskId = "1_Task_1_2";
    info.variants = {price(Price::Free), price(Price::Free), price(Price::Coins, 10)};
    TasksController::furnitureDic()[info.taskId] = &info;
    EXPECT_TRUE(Furniture::GetBuyed("1_Task_1_2", 1));
    EXPECT_FALSE(Furniture::GetBuyed("1_Task_1_2", 2));

    // New: a story task's variant not owned yet; never for an id that is no story task.
    Task* story = task("1_Task_1_3", false);
    TasksController::tasksDefault().push_back(story);
    EXPECT_TRUE(Furniture::IsFurnNew("1_Task_1_3", 1));
    EXPECT_FALSE(Furniture::IsFurnNew("1_Task_1_3", 0));
    EXPECT_FALSE(Furniture::IsFurnNew("Build_1", 1));
    Furniture::SetBuyed("1_Task_1_3", 1);
    EXPECT_FALSE(Furniture::IsFurnNew("1_Task_1_3", 1));

    // The record's own flag: free at once, otherwise the stored ownership; a copy carries only the price.
    FurnitureVariant coins = price(Price::Coins, 30);
    EXPECT_FALSE(coins.getAvailable("1_Task_1_4", 1));
    coins.setAvailable("1_Task_1_4", 1);
    EXPECT_TRUE(coins.getAvailable("1_Task_1_4", 1));
    EXPECT_TRUE(price(Price::Free).getAvailable("1_Task_1_4", 3));
    FurnitureVariant copy = coins.Copy();
    EXPECT_EQ(copy.priceType, Price::Coins);
    EXPECT_EQ(copy.price, 30);
    TasksController::furnitureDic().clear();

    // Purchases outlive the run.
    restart();
    EXPECT_TRUE(Furniture::GetBuyed("1_Task_1_1", 2));
    EXPECT_TRUE(Furniture::GetBuyed("1_Task_1_4", 1));
    EXPECT_FALSE(Furniture::GetBuyed("1_Task_1_1", 3));
}

TEST_F(FurnitureTest, SlotShowsItsTaskState) {
    Task* waiting = task("1_Task_1_1", false);
    Task* open = task("1_Task_1_2", false);
    open->active(true);
    open->taskIcon = TaskIcon::Brush;
    Task* done = task("1_Task_1_3");
    done->variant(2);
    Furniture* a = slot(waiting, everyPrice(), 200);
    Furniture* b = slot(open, everyPrice(), 500);
    Furniture* c = slot(done, everyPrice(), 800);
    app->runFrames(2);

    EXPECT_TRUE(a->defaultFurniture->activeSelf());
    EXPECT_FALSE(a->taskGO->activeSelf());
    EXPECT_FALSE(a->variantsTr->activeSelf());
    EXPECT_FALSE(a->ui->enabled());

    EXPECT_TRUE(b->ui->enabled());
    EXPECT_TRUE(b->taskGO->activeSelf());
    EXPECT_TRUE(b->taskGO->child("Filled")->activeSelf()) << "nothing to deliver: it can be delivered";
    EXPECT_TRUE(b->taskIcons->child("Brush")->activeSelf());
    EXPECT_FALSE(b->taskIcons->child("Hammer")->activeSelf());
    EXPECT_TRUE(b->defaultFurniture->activeSelf());
    EXPECT_EQ(open->furniture.get(), b);
    // The badge draws through the screens' camera, found by its name in the main scene.
    GameObject* cameraUI = GameObject::Find("CameraUI");
    ASSERT_NE(cameraUI, nullptr);
    EXPECT_EQ(cameraUI->GetComponent<engine::Camera>(), UIController::instance()->cameraUI.get());
    EXPECT_EQ(b->ui->worldCamera.get(), UIController::instance()->cameraUI.get());
    EXPECT_EQ(b->ui->renderMode, engine::RenderMode::ScreenSpaceCamera);

    EXPECT_FALSE(c->defaultFurniture->activeSelf());
    EXPECT_FALSE(c->hideGameobject->activeSelf());
    EXPECT_TRUE(c->variantsTr->activeSelf());
    EXPECT_EQ(shownVariant(c), 2);
    // The shown variant's mesh can be tapped; the others get nothing yet.
    GameObject* mesh = c->variantsTr->child("V2/Mesh");
    ASSERT_NE(mesh->GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_EQ(mesh->GetComponent<FurnitureClick>()->furniture.get(), c);
    EXPECT_EQ(c->variantsTr->child("V0/Mesh")->GetComponent<engine::MeshCollider>(), nullptr);

    // A piece without pictures offers no choice, so it takes no taps.
    Task* plain = task("1_Task_1_4");
    Furniture* d = slot(plain, {price(Price::Free)}, 200, 400, false);
    app->runFrames(2);
    EXPECT_EQ(d->variantsTr->child("V0/Mesh")->GetComponent<engine::Collider>(), nullptr);
}

TEST_F(FurnitureTest, SlotsBindToTheViewedRoomsTasksBySiblingIndex) {
    Task* first = task("1_Task_1_1", false);
    Task* second = task("1_Task_1_2", false);
    Task* elsewhere = task("2_Task_2_1", false);
    elsewhere->room = &room2;
    TasksController::tasks() = {first, elsewhere, second};
    FurnitureInfo info;
    info.taskId = second->id;
    info.variants = {price(Price::Free), price(Price::Gems, 7)};
    TasksController::furnitureDic()[info.taskId] = &info;

    Furniture* a = slot(nullptr, {});
    Furniture* b = slot(nullptr, {});
    Furniture* c = slot(nullptr, {});  // more slots than tasks: stays unbound
    app->runFrames(2);
    EXPECT_EQ(a->task, first);
    EXPECT_EQ(b->task, second);
    EXPECT_EQ(c->task, nullptr);
    EXPECT_EQ(first->furniture.get(), a);
    ASSERT_EQ(b->variants.size(), 2u) << "a slot without prices takes the configured ones";
    EXPECT_EQ(b->variants[1].priceType, Price::Gems);
    EXPECT_EQ(b->variants[1].price, 7);
    EXPECT_EQ(b->ui->renderMode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(b->ui->gameObject()->layer, 5);
    TasksController::furnitureDic().clear();
}

TEST_F(FurnitureTest, ChoosingAndBuyingEachPriceType) {
    struct Case {
        const char* what;
        int variant;
        int coins, gems;
        bool owned;           // the variant is owned afterwards
        int coinsAfter, gemsAfter;
        bool shop;            // the shop opened instead, on the section that sells what was short
        int stored;           // the task's variant afterwards
        int followUps;        // follow-up steps run
    } cases[] = {
        {"free", 0, 0, 0, true, 0, 0, false, 0, 1},
        {"enough coins", 1, 80, 0, true, 30, 0, false, 1, 1},
        {"too few coins", 1, 20, 0, false, 20, 0, true, 0, 0},
        {"enough gems", 2, 0, 9, true, 0, 4, false, 2, 1},
        {"too few gems", 2, 0, 2, false, 0, 2, true, 0, 0},
        {"ad watched", 3, 0, 0, true, 0, 0, false, 3, 1},
        {"capsule machine", 4, 0, 0, false, 0, 0, false, 0, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Task* t = task("1_Task_1_" + std::to_string(++n));
        Furniture* f = slot(t, everyPrice());
        app->runFrames(1);
        Currency::SetValue(ItemType::Coin, c.coins);
        Currency::SetValue(ItemType::Gem, c.gems);
        const int before = followUps();
        const int adsBefore = engine::PublisherSdkStandIn::current().adsOpenedFor("box_mfzs");

        completeInto(f);
        ASSERT_TRUE(open("VariantsPopup"));
        tapCard(c.variant);
        EXPECT_EQ(shownVariant(f), c.variant) << "the highlighted variant is previewed";
        tapSelect();
        if (c.variant == 3) {
            EXPECT_FALSE(Furniture::GetBuyed(t->id, c.variant)) << "not before the video has ended";
            app->advance(1);
        }

        EXPECT_EQ(Furniture::GetBuyed(t->id, c.variant), c.owned);
        EXPECT_EQ(Currency::GetValue(ItemType::Coin), c.coinsAfter);
        EXPECT_EQ(Currency::GetValue(ItemType::Gem), c.gemsAfter);
        EXPECT_EQ(open("ShopPopup"), c.shop);
        EXPECT_EQ(open("VariantsPopup"), c.shop) << "the popup stays only while the player may still pay";
        EXPECT_EQ(t->variant(), c.stored);
        EXPECT_EQ(followUps() - before, c.followUps);
        if (c.variant == 3) {
            EXPECT_EQ(engine::PublisherSdkStandIn::current().adsOpenedFor("box_mfzs"), adsBefore + 1);
        }
        if (!c.shop) {
            EXPECT_EQ(shownVariant(f), c.stored) << "the closed popup leaves the stored variant";
        }

        // Leave a popup that stayed, so the next case starts clean.
        if (c.shop) {
            app->advance(0.8);  // the shop scrolls a frame after it opened
            GameObject* list = object("ShopPopup")->child("Tween/Scroll View/Viewport/Content");
            const engine::Rect shown = list->parent()->transform().worldRect();
            const engine::Rect section = list->child(c.coins ? "CoinsContent" : "GemsContent")->transform().worldRect();
            EXPECT_TRUE(section.y >= shown.y - 1 && section.y + section.height <= shown.y + shown.height + 1);
            UIController::hidePopup("ShopPopup");
            app->advance(0.5);
            tapClose();
            EXPECT_EQ(followUps() - before, 1) << "closing ran the waiting step";
        }
        EXPECT_FALSE(open("VariantsPopup"));
    }
    EXPECT_EQ(analytics("FurnitureVariantSelect"), 4) << "one for each choice made";
}

TEST_F(FurnitureTest, PriceButtonBuysWithoutChoosing) {
    // An id without a shipped config: the prices are the slot's alone, none of them made free by content.
    Task* t = task("1_Task_1_90");
    Furniture* f = slot(t, everyPrice());
    app->runFrames(1);
    Currency::SetValue(ItemType::Coin, 60);
    completeInto(f);
    tapCard(1);
    GameObject* priceButton = card(1)->child("PriceButton");
    ASSERT_TRUE(priceButton->activeSelf());
    EXPECT_TRUE(priceButton->child("Coins")->activeSelf());
    EXPECT_EQ(priceButton->child("Coins/Text")->GetComponent<engine::Text>()->text, "50");
    EXPECT_FALSE(card(0)->child("PriceButton")->activeSelf()) << "only the highlighted variant's";
    EXPECT_TRUE(card(2)->child("PricePreview/Gems")->activeSelf());
    // each price shows what it is paid in
    const auto picture = [](GameObject* go) {
        auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite : std::string("<none>");
    };
    EXPECT_EQ(picture(priceButton->child("Coins/Icon")), "coin");
    EXPECT_EQ(picture(card(2)->child("PricePreview/Gems/Icon")), "gem");
    EXPECT_TRUE(card(1)->child("Bg/Image")->activeSelf());
    EXPECT_FALSE(card(0)->child("Bg/Image")->activeSelf());

    testing_support::tapObject(*app, priceButton);
    app->advance(0.1);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), 10);
    EXPECT_TRUE(Furniture::GetBuyed(t->id, 1));
    EXPECT_TRUE(open("VariantsPopup")) << "bought, not yet chosen";
    EXPECT_EQ(t->variant(), 0);
    EXPECT_TRUE(priceButton->child("Owned")->activeSelf());
    EXPECT_TRUE(card(1)->child("PricePreview/Owned")->activeSelf());
    EXPECT_EQ(popupOf()->lastValidId, 1);

    // A second tap pays nothing more; selecting it now takes it without paying.
    testing_support::tapObject(*app, priceButton);
    app->advance(0.1);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), 10);
    tapSelect();
    EXPECT_EQ(t->variant(), 1);
    EXPECT_EQ(Currency::GetValue(ItemType::Coin), 10);
}

TEST_F(FurnitureTest, FollowUpRunsOncePerCompletionAndNeverForATap) {
    Task* t = task("1_Task_1_1");
    Furniture* f = slot(t, everyPrice());
    app->runFrames(1);

    completeInto(f);
    EXPECT_EQ(VariantsPopup::pendingCompletion(), t);
    tapClose();
    EXPECT_EQ(followUps(), 1);
    EXPECT_EQ(VariantsPopup::pendingCompletion(), nullptr);

    // Tapping the finished piece opens the popup for it: selecting or closing runs nothing.
    for (bool select : {true, false}) {
        SCOPED_TRACE(select ? "select" : "close");
        testing_support::tapObject(*app, f->variantsTr->child("V0/Mesh"));
        app->advance(0.5);
        ASSERT_TRUE(open("VariantsPopup"));
        EXPECT_EQ(Furniture::instance(), f);
        select ? tapSelect() : tapClose();
        EXPECT_FALSE(open("VariantsPopup"));
        EXPECT_EQ(followUps(), 1);
    }

    // The next completion has its own step, once, also when the player leaves toward the capsule machine.
    Task* next = task("1_Task_1_2");
    Furniture* g = slot(next, everyPrice(), 300, 600);
    app->runFrames(1);
    completeInto(g);
    tapCard(4);
    tapSelect();
    EXPECT_FALSE(open("VariantsPopup"));
    EXPECT_EQ(followUps(), 2);
    EXPECT_EQ(next->variant(), 0);
    EXPECT_FALSE(Furniture::lookAtActive());
}

TEST_F(FurnitureTest, ClosingAfterAPreviewShowsTheStoredVariant) {
    Task* t = task("1_Task_1_1");
    Furniture* f = slot(t, everyPrice());
    app->runFrames(1);
    f->variantClick();
    app->advance(0.5);
    EXPECT_EQ(popupOf()->variantId, 0);
    tapCard(2);
    EXPECT_EQ(shownVariant(f), 2);
    EXPECT_EQ(analytics("FurnitureVariantClick"), 1);
    tapClose();
    EXPECT_EQ(shownVariant(f), 0);
    EXPECT_EQ(t->variant(), 0);
    EXPECT_FALSE(open("VariantsPopup"));
}

TEST_F(FurnitureTest, ThreeButtonsWhileTheTutorialRuns) {
    Task* t = task("1_Task_1_1");
    Furniture* f = slot(t, everyPrice());
    app->runFrames(1);

    testing_support::tutorialStandsAt(TutorialStep{});
    ASSERT_FALSE(TutorialController::isFinish());
    completeInto(f);
    ASSERT_TRUE(open("VariantsPopup"));
    EXPECT_EQ(shownCards(), 3);
    EXPECT_TRUE(popupOf()->tutorialArrows->activeSelf());
    EXPECT_FALSE(popupOf()->scroll->horizontal);
    EXPECT_EQ(card(1)->child("VariantIconMask/VariantIcon")->GetComponent<engine::Image>()->sprite, "style_1");
    tapClose();

    TutorialController::instance()->steps.clear();
    f->variantClick();
    app->advance(0.5);
    EXPECT_EQ(shownCards(), 5) << "buttons are made for every variant";
    EXPECT_FALSE(popupOf()->tutorialArrows->activeSelf());
    EXPECT_TRUE(popupOf()->scroll->horizontal);
    EXPECT_EQ(card(4)->child("VariantIconMask/VariantIcon")->GetComponent<engine::Image>()->sprite, "style_4");
    EXPECT_TRUE(card(4)->child("PricePreview/Gasha")->activeSelf());
    tapClose();

    // A piece with two variants shows two.
    Task* small = task("1_Task_1_2");
    Furniture* g = slot(small, {price(Price::Free), price(Price::Ad)}, 300, 600);
    app->runFrames(1);
    g->variantClick();
    app->advance(0.5);
    EXPECT_EQ(shownCards(), 2);
}

TEST_F(FurnitureTest, ReplayRoundShowsStoredVariantsWithoutBadges) {
    Task* t = task("1_Task_1_1", false);
    t->variant(3);
    Room::CompleteRoundRoomId(2);  // every room has been done once
    ASSERT_TRUE(Room::IsHitEnd());
    t->active(true);  // opened again by the round
    Furniture* f = slot(t, everyPrice());
    app->runFrames(2);
    EXPECT_FALSE(f->ui->enabled());
    EXPECT_FALSE(f->taskGO->activeSelf());
    EXPECT_FALSE(f->defaultFurniture->activeSelf());
    EXPECT_TRUE(f->variantsTr->activeSelf());
    EXPECT_EQ(shownVariant(f), 3);
    EXPECT_EQ(t->furniture.get(), f);

    // And it can be tapped.
    testing_support::tapObject(*app, f->variantsTr->child("V3/Mesh"));
    app->advance(0.5);
    EXPECT_TRUE(open("VariantsPopup"));
    EXPECT_EQ(popupOf()->variantId, 3);
}

TEST_F(FurnitureTest, CloseUpTurnsTheCameraOnlyInTheFirstRoom) {
    Task* t = task("1_Task_1_1");
    Furniture* f = slot(t, everyPrice(), 840, 1060);
    Task* open = task("1_Task_1_2", false);
    open->active(true);
    Furniture* badge = slot(open, everyPrice(), 200, 400);
    TasksController::activeTasks() = {open};
    app->runFrames(2);
    ASSERT_TRUE(badge->ui->enabled());

    // The piece lies 300 right, 100 up and 1000 into the room: the aim is about (354.5, 16.7, 0) against
    // the base (350, 10, 0), so the camera turns one step up on x and one on y.
    f->lookAt();
    app->advance(1.1);
    EXPECT_NEAR(camera->eulerAngles.x, 353, 0.01);
    EXPECT_NEAR(camera->eulerAngles.y, 15, 0.01);
    EXPECT_NEAR(camera->eulerAngles.z, 0, 0.01);
    EXPECT_NEAR(camera->fieldOfView, 55, 0.01);
    EXPECT_TRUE(f->emptyPlace->activeSelf());
    EXPECT_FALSE(badge->ui->enabled());
    EXPECT_TRUE(Furniture::lookAtActive());

    f->endLookAt();
    app->advance(1.1);
    EXPECT_NEAR(camera->eulerAngles.x, 350, 0.01);
    EXPECT_NEAR(camera->eulerAngles.y, 10, 0.01);
    EXPECT_NEAR(camera->fieldOfView, 60, 0.01);
    EXPECT_FALSE(f->emptyPlace->activeSelf());
    EXPECT_TRUE(badge->ui->enabled());
    EXPECT_FALSE(Furniture::lookAtActive());

    // Elsewhere the camera and the badges stay as they are.
    Room::currentOpenedRoom(&room2);
    f->lookAt();
    app->advance(1.1);
    EXPECT_NEAR(camera->eulerAngles.x, 350, 0.01);
    EXPECT_NEAR(camera->fieldOfView, 60, 0.01);
    EXPECT_TRUE(badge->ui->enabled());
    EXPECT_FALSE(f->emptyPlace->activeSelf());
    EXPECT_FALSE(Furniture::lookAtActive());
}

TEST_F(FurnitureTest, TaskBadgeOpensTheTaskPopupForItsSlot) {
    Task* t = task("1_Task_1_1", false);
    t->active(true);
    Furniture* f = slot(t, everyPrice());
    app->runFrames(2);
    f->taskClick();
    app->advance(0.3);
    EXPECT_TRUE(open("TaskPopup"));
    EXPECT_EQ(Furniture::instance(), f);
}

TEST_F(FurnitureTest, AnEventBuildTaskIsBoughtOnceHoweverOftenItsBadgeIsTapped) {
    EventController::instance()->activateEventVars();
    ASSERT_TRUE(EventController::isEvent());
    Task* build = task("Build_1_1", false);
    build->isForEventBuild = true;
    build->CostCoin = 30;
    build->active(true);
    Furniture* f = slot(build, everyPrice(), 700, 1100, false);  // no choice: the follow-up runs at once
    Currency::AddEventCoin(100, "", false);
    app->runFrames(2);
    const int followed = followUps();

    // a second tap while the piece is being revealed, and one after
    f->taskClick();
    app->advance(0.2);
    f->taskClick();
    app->advance(1.0);
    f->taskClick();
    EXPECT_TRUE(build->completed());
    EXPECT_EQ(Currency::GetValue(ItemType::EventCoin), 70);
    EXPECT_EQ(followUps(), followed + 1);

    // a completion that is refused reveals nothing and runs no follow-up step
    build->EventTaskComplete();
    app->advance(1.0);
    EXPECT_EQ(followUps(), followed + 1);
    EXPECT_EQ(Currency::GetValue(ItemType::EventCoin), 70);
}

TEST(LightningBake, CopiesTheLightMapOfAnotherMesh) {
    engine::App app(testing_support::quietOptions());
    auto* from = GameObject::Create("Baked")->AddComponent<engine::MeshRenderer>();
    from->lightmapIndex = 3;
    from->lightmapScaleOffset[0] = 0.5f;
    from->lightmapScaleOffset[3] = 0.25f;
    engine::MeshRenderer* own = nullptr;
    engine::MeshRenderer* lone = nullptr;
    {
        engine::App::BuildScope scope;  // set up before it is enabled
        auto* go = GameObject::Create("Variant");
        own = go->AddComponent<engine::MeshRenderer>();
        go->AddComponent<LightningBakeCopyParameters>()->meshFrom = from;
        auto* alone = GameObject::Create("Alone");
        lone = alone->AddComponent<engine::MeshRenderer>();
        alone->AddComponent<LightningBakeCopyParameters>();  // nothing to copy from
    }
    app.runFrames(1);
    EXPECT_EQ(own->lightmapIndex, 3);
    EXPECT_FLOAT_EQ(own->lightmapScaleOffset[0], 0.5f);
    EXPECT_FLOAT_EQ(own->lightmapScaleOffset[3], 0.25f);
    EXPECT_EQ(lone->lightmapIndex, -1);
}

}  // namespace
