#pragma once

// The message names of the event bus. Each constant's value is its own name, which the macro keeps so.
class CustomEventType {
public:
#define CUSTOM_EVENT_TYPE(name) static constexpr const char* name = #name
    CUSTOM_EVENT_TYPE(INFINITE);             // no payload
    CUSTOM_EVENT_TYPE(GOLDENLEVEL_LEVELUP);  // the new golden pass level (int)
    CUSTOM_EVENT_TYPE(CURRENCY_MODIFY);      // a CurrencyModifyInfo
    CUSTOM_EVENT_TYPE(GOLDREWARD_CLAIM);     // no payload
    CUSTOM_EVENT_TYPE(ENTER_EVENT);          // no payload
    CUSTOM_EVENT_TYPE(PAY_CUSTOM_GIFT);      // the bought gift pack's table row
    CUSTOM_EVENT_TYPE(CURRENCY_CHANGE);      // no payload
#undef CUSTOM_EVENT_TYPE
};
