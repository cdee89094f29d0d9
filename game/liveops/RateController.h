#pragma once

// The rate-us prompt. Its conditions come with the notifications' own work; until then it never shows.
class RateController {
public:
    static void showPopup() {}
};
