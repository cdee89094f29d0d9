#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/sdk/AnalyticsEvent.h"
#include "engine/time/DateTime.h"
#include "game/services/ABGroup.h"

// The analytics facade and the keeper of the player's profile: install date, starts, time played,
// acquisition flags and the A/B user groups. One component in the main scene; its state is per run.
class AnalyticsController : public engine::Behaviour {
public:
    static AnalyticsController* instance();

    // The one way out for analytics events: params1 then params2 (a key given twice keeps its later
    // value, with a warning), handed to the analytics service one frame later. Without an instance the
    // event is dropped.
    static void sendEvent(const std::string& eventName, const engine::AnalyticsParams& params1 = {},
                          const engine::AnalyticsParams& params2 = {}, std::optional<float> count = std::nullopt);

    // The group's value in this run; 0 for a title that got none.
    static int getGroup(const std::string& title);
    static const std::map<std::string, int>& userGroups();
    // Days from the install date to now, with the fraction.
    static double totalDaysPlayed();
    static engine::DateTime installDate();
    // Seconds played with the focus, in steps of 10; stored "TIME_PLAYED".
    static int timePlayed();

    // Stored values, each read on first use.
    static int SESSIONS_COUNT();
    static void setSESSIONS_COUNT(int value);
    static bool fromMAI();
    static void setFromMAI(bool on);
    static bool fromAEO();
    static void setFromAEO(bool on);
    // Writing a group sends its analytics event with "Group" = the value, then stores it.
    static int UG_ENERGY();
    static void setUG_ENERGY(int value);
    static int UG_OFFERS();
    static void setUG_OFFERS(int value);
    static int UG_EVENT();
    static void setUG_EVENT(int value);
    static int UG_OFFER_ON_FIELD();
    static void setUG_OFFER_ON_FIELD(int value);
    static int lasPaymentForCurrencySpend();
    static void setLasPaymentForCurrencySpend(int value);
    // Groups that are settled for everybody.
    static int UG_CHIP_ICON() { return 1; }
    static int UG_VIP() { return 1; }
    static int UG_DECOR_PRICE() { return -1; }
    static int UG_TASKS() { return 0; }

    // Rolls a group from "_"-separated whole percents: stores the index drawn under titleForSave and
    // reports it under title.
    static void setGroupValue(const std::string& title, const std::string& titleForSave,
                              const std::string& percentsStr);

    // Editor-set: the group definitions, in order.
    std::vector<ABGroup> abGroups;
    // Seconds counted towards the next step of 10.
    int timer = 0;
    engine::RoutineHandle timerRoutine;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void init();
    void initInstallDate();
    void setABTestGroups();
    void initGroups();
    static void showEventGroup();
    engine::Routine playTime();
    engine::Routine handOver(engine::AnalyticsEvent event);

    static int cachedInt(int& cache, const char* key, int defaultValue);
    static void sendGroup(const char* title, int value);

    struct State {
        engine::Ref<AnalyticsController> instance;
        std::map<std::string, int> userGroups;
        engine::DateTime installDate;
        int timePlayed = 0;
        bool focus = false;
        int sessionsCount = -1;  // -1 in a cache: not read yet
        int ugEnergy = -1;
        int ugOffers = -1;
        int ugEvent = -1;
        int ugOfferOnField = -1;
        int lastPayment = -1;
        bool fromMAI = false;
        bool fromMAILoaded = false;
        bool fromAEO = false;
        bool fromAEOLoaded = false;
    };
    static State& s() { return engine::App::statics<State>(); }
};
