#pragma once
#include "engine/core/Behaviour.h"

// The privacy consent.
class PrivacyController : public engine::Behaviour {
public:
    // The stored "PRIVACY_CONFIRMED" read as a flag, default 1: a new installation counts as consented.
    static bool confirmed();
    static void setConfirmed(bool on);
};
