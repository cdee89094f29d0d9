#pragma once

// The rate-us prompt. Its conditions come with the notifications' own work; until then it never shows.
class RateController {
public:
    static void showPopup() {}
    // Its first condition, checked when the room screen shows; does nothing until rate-us comes.
    static void checkFirstCondition() {}
};
