/*
 * Checks the event bus through what listeners record: each one appends its name to a shared list,
 * and the tests compare that list after a dispatch. A registration lasts until it is removed by
 * name and callback, its Subscription ends, or the engine object behind it is destroyed. The tests
 * pin down the order of calls, how callbacks compare, and what happens when listeners change the
 * bus or throw while a dispatch runs. The bus belongs to the running App, so the fixture's App
 * gives each test an empty one.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/CurrencyModifyInfo.h"
#include "game/core/CustomEventType.h"
#include "game/core/EventManager.h"
#include "tests/support/GameFixture.h"

namespace {

using Calls = std::vector<std::string>;

// A scene component that listens the way the views do: one method, its subscription a member.
struct Listener : engine::Behaviour {
    Calls* calls = nullptr;
    std::string name;
    // Ends with the component, and the registration ends with it.
    engine::Subscription sub;
    void On(const std::any&) { calls->push_back(name); }
    // Builds a new value on each call. That is enough for removal, as callbacks compare by object
    // and method.
    Event_CallBack callBack() { return {this, &Listener::On}; }
};

// A listener that is no engine object: it lives only as long as its owner keeps it.
struct Model {
    Calls* calls = nullptr;
    std::string name;
    void On(const std::any&) { calls->push_back(name); }
};

class EventManagerTest : public ::testing::Test {
protected:
    Listener* listener(const std::string& name) {
        auto* l = engine::GameObject::Create(name)->AddComponent<Listener>();
        l->calls = &calls;
        l->name = name;
        return l;
    }
    // Clears the record first, so the result holds this dispatch alone. It expects success, so a
    // test with a throwing listener has to call the bus directly.
    Calls dispatch(const std::string& name, const std::any& data = {}) {
        calls.clear();
        EXPECT_TRUE(bus().DispatchEvent(name, data));
        return calls;
    }
    // Event names in the order the bus holds them, which is how the tests see entries appear and
    // vanish.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : EventManager::GetInstance().eventArgs()) out.push_back(e.ArgName);
        return out;
    }
    static EventManager& bus() { return EventManager::GetInstance(); }

    engine::App app{testing_support::quietOptions()};
    Calls calls;
};

TEST_F(EventManagerTest, AddKeepsEachCallbackOnceAtTheEndAndRemoveDropsEmptyNames) {
    auto* a = listener("A");
    auto* b = listener("B");
    // Holds the subscriptions to the end of the test; one that was dropped would end its
    // registration at once.
    std::vector<engine::Subscription> subs;

    EXPECT_EQ(dispatch("NOBODY"), Calls{});
    EXPECT_TRUE(names().empty());  // a dispatch creates no entry

    subs.push_back(bus().AddEventListener(CustomEventType::ENTER_EVENT, a->callBack()));
    subs.push_back(bus().AddEventListener(CustomEventType::ENTER_EVENT, b->callBack()));
    // Adding A again moves it instead of doubling it: A, B becomes B, A.
    subs.push_back(bus().AddEventListener(CustomEventType::ENTER_EVENT, a->callBack()));
    EXPECT_EQ(dispatch(CustomEventType::ENTER_EVENT), (Calls{"B", "A"}));

    subs.push_back(bus().AddEventListener(CustomEventType::INFINITE, b->callBack()));
    auto* never = listener("C");
    // Removing a callback that was never added, or from a name nobody uses, changes nothing.
    bus().RemoveEventListener(CustomEventType::ENTER_EVENT, never->callBack());
    bus().RemoveEventListener("NOBODY", a->callBack());
    EXPECT_EQ(dispatch(CustomEventType::ENTER_EVENT), (Calls{"B", "A"}));

    bus().RemoveEventListener(CustomEventType::ENTER_EVENT, a->callBack());
    EXPECT_EQ(dispatch(CustomEventType::ENTER_EVENT), (Calls{"B"}));
    // B was the last callback under this name, so the entry goes too and only INFINITE is left.
    bus().RemoveEventListener(CustomEventType::ENTER_EVENT, b->callBack());
    EXPECT_EQ(names(), (std::vector<std::string>{CustomEventType::INFINITE}));

    // A name that comes back gets a new entry at the end, not its former place.
    subs.push_back(bus().AddEventListener(CustomEventType::ENTER_EVENT, a->callBack()));
    EXPECT_EQ(names(), (std::vector<std::string>{CustomEventType::INFINITE, CustomEventType::ENTER_EVENT}));

    bus().RemoveAllEvent();
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(dispatch(CustomEventType::ENTER_EVENT), Calls{});
}

TEST_F(EventManagerTest, CallbacksAreEqualBySameMethodOnSameObject) {
    auto* a = listener("A");
    Model m{&calls, "M"};
    // The two lambdas have the same body but are separate values, so they differ. Only a copy
    // equals its source, so keep one if the lambda must be removed later.
    Event_CallBack lambda([this](const std::any&) { calls.push_back("lambda"); });
    Event_CallBack otherLambda([this](const std::any&) { calls.push_back("lambda"); });

    EXPECT_EQ(a->callBack(), a->callBack());
    EXPECT_FALSE(a->callBack() == listener("A")->callBack());  // same name, another object
    EXPECT_EQ(Event_CallBack(&m, &Model::On), Event_CallBack(&m, &Model::On));
    Event_CallBack copy = lambda;
    EXPECT_EQ(copy, lambda);
    EXPECT_FALSE(lambda == otherLambda);

    // A multicast value goes in and out as one run.
    auto sub1 = bus().AddEventListener("M", a->callBack() + Event_CallBack(&m, &Model::On));
    auto sub2 = bus().AddEventListener("M", lambda);
    EXPECT_EQ(dispatch("M"), (Calls{"A", "M", "lambda"}));
    // A newly built A + M matches the run added above and takes both out together, leaving the
    // lambda.
    bus().RemoveEventListener("M", a->callBack() + Event_CallBack(&m, &Model::On));
    EXPECT_EQ(dispatch("M"), (Calls{"lambda"}));
    bus().RemoveEventListener("M", copy);
    EXPECT_TRUE(names().empty());
}

TEST_F(EventManagerTest, PayloadsReachListenersAndListenersMayDispatch) {
    std::vector<int> seen;
    // The cast needs the exact type that was sent; any other payload throws std::bad_any_cast
    // inside the listener.
    Event_CallBack onCurrency([&](const std::any& d) {
        auto& info = std::any_cast<const CurrencyModifyInfo&>(d);
        seen.push_back(info.NewValue - info.OldValue);
        // A dispatch within a dispatch runs to its end before this line returns. So 25 - 10 = 15
        // is recorded first, then the level 25.
        bus().DispatchEvent(CustomEventType::GOLDENLEVEL_LEVELUP, info.NewValue);
    });
    Event_CallBack onLevel([&](const std::any& d) { seen.push_back(std::any_cast<int>(d)); });
    auto currencySub = bus().AddEventListener(CustomEventType::CURRENCY_MODIFY, onCurrency);
    auto levelSub = bus().AddEventListener(CustomEventType::GOLDENLEVEL_LEVELUP, onLevel);

    EXPECT_TRUE(bus().DispatchEvent(CustomEventType::CURRENCY_MODIFY,
                                    CurrencyModifyInfo{static_cast<ItemType>(1), 10, 25}));
    EXPECT_EQ(seen, (std::vector<int>{15, 25}));
}

TEST_F(EventManagerTest, ChangesDuringADispatchCountFromTheNextOne) {
    auto* a = listener("A");
    auto* b = listener("B");
    auto* c = listener("C");
    // Declared outside the callback so that C's registration outlives the dispatch that makes it.
    engine::Subscription late;
    bool changed = false;
    auto first = bus().AddEventListener(
        "N", Event_CallBack([&](const std::any&) {
            calls.push_back("first");
            // Makes the changes in the first dispatch only; the second shows their effect.
            if (changed) return;
            changed = true;
            bus().RemoveEventListener("N", b->callBack());
            late = bus().AddEventListener("N", c->callBack());
            // release() lets go of the Subscription without ending the registration. Otherwise the
            // temporary would end it at the semicolon.
            bus().AddEventListener("N", a->callBack()).release();  // moves A behind C, next time
        }));
    a->sub = bus().AddEventListener("N", a->callBack());
    b->sub = bus().AddEventListener("N", b->callBack());

    // The running dispatch keeps the list it began with: B is still called though removed, and C
    // has to wait. The next one sees first, C, A.
    EXPECT_EQ(dispatch("N"), (Calls{"first", "A", "B"}));
    EXPECT_EQ(dispatch("N"), (Calls{"first", "C", "A"}));
}

TEST_F(EventManagerTest, ADestroyedListenerIsNeverCalled) {
    auto* a = listener("A");
    auto* b = listener("B");
    auto* kept = listener("Kept");
    std::optional<Model> model(Model{&calls, "Model"});
    // Optional, so that the callback can end the registration in the middle of a dispatch.
    std::optional<engine::Subscription> modelSub;

    // A's subscription is held elsewhere, as a careless listener might: its object still ends it.
    auto heldElsewhere = bus().AddEventListener("N", a->callBack());
    // Turns false once the listener is destroyed, so the second dispatch doesn't destroy it again.
    engine::Ref<Listener> victim = b;
    // Registered ahead of B, Model and Kept, so its victims are still waiting for their call when
    // it runs. Unlike a callback removed by name, which still gets the current dispatch, a
    // destroyed object or an ended Subscription is skipped at once.
    auto killer = bus().AddEventListener(
        "N", Event_CallBack([&](const std::any&) {
            calls.push_back("killer");
            if (victim) engine::DestroyImmediate(victim->gameObject());  // dies while the dispatch runs
            modelSub.reset();  // and so does the model's registration
            model.reset();
        }));
    b->sub = bus().AddEventListener("N", b->callBack());
    // Model is no engine object, so the bus can't tell when it dies. Its Subscription must end
    // before the model does, which is the order the killer keeps.
    modelSub.emplace(bus().AddEventListener("N", Event_CallBack(&*model, &Model::On)));
    kept->sub = bus().AddEventListener("N", kept->callBack());

    auto alone = bus().AddEventListener("ALONE", a->callBack());
    // A goes before any dispatch, while both of its subscriptions are still held.
    engine::DestroyImmediate(a->gameObject());
    EXPECT_EQ(dispatch("ALONE"), Calls{});
    EXPECT_EQ(names(), std::vector<std::string>{"N"});  // the dead listener took its name with it
    EXPECT_EQ(dispatch("N"), (Calls{"killer", "Kept"}));
    EXPECT_EQ(dispatch("N"), (Calls{"killer", "Kept"}));

    // A component destroyed the usual way (end of frame) takes its registration with it.
    killer.reset();
    heldElsewhere.reset();
    // Destroy waits for the end of the frame, unlike DestroyImmediate above, so Kept still hears
    // one more dispatch.
    engine::Destroy(kept->gameObject());
    EXPECT_EQ(dispatch("N"), Calls{"Kept"});  // still there until the frame ends
    app.runFrames(1);
    EXPECT_TRUE(names().empty());
}

TEST_F(EventManagerTest, AFailingListenerStopsTheRestAndTheSenderHearsOfIt) {
    auto* after = listener("After");
    auto failing =
        bus().AddEventListener(CustomEventType::PAY_CUSTOM_GIFT,
                               Event_CallBack([](const std::any&) { throw std::runtime_error("bad row"); }));
    // Registered behind the failing listener, so an empty record shows that the exception stopped
    // the run.
    after->sub = bus().AddEventListener(CustomEventType::PAY_CUSTOM_GIFT, after->callBack());
    // The exception doesn't reach the sender: it gets false, and the log gets both the event name
    // and the message.
    EXPECT_FALSE(bus().DispatchEvent(CustomEventType::PAY_CUSTOM_GIFT));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(engine::Log::Contains("PAY_CUSTOM_GIFT", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("bad row", engine::LogLevel::Error));
}

// Uses no fixture because it needs two Apps, one after the other.
TEST(EventManagerRunTest, EachRunHasItsOwnBusAndASubscriptionMayOutliveIt) {
    // Declared outside the block so that it outlives the first App and its bus.
    engine::Subscription outlived;
    {
        engine::App first(testing_support::quietOptions());
        outlived = EventManager::GetInstance().AddEventListener("N", Event_CallBack([](const std::any&) {}));
        EXPECT_EQ(EventManager::GetInstance().eventArgs().size(), 1u);
    }
    engine::App second(testing_support::quietOptions());
    EXPECT_TRUE(EventManager::GetInstance().eventArgs().empty());
    outlived.reset();  // the first run's bus is gone; nothing is touched
}

}  // namespace
