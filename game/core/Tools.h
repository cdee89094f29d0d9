#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Shared helpers: the trusted clock, time and number texts, and a few object utilities.
class Tools {
public:
    // The number culture of getNumberString. The engine's number text uses the same "," groups and
    // "." decimal point.
    static constexpr std::string_view culture = "en-US";
    static constexpr std::int64_t TICK_TO_SECOND = 10'000'000;
    static constexpr std::int64_t STAMP_1970_1_1 = 62'135'596'800;

    // The trusted clock (the player cannot move it from the device settings), in local time.
    static engine::DateTime Now();
    // Unix seconds of the trusted clock.
    static int GetTimeStamp();
    // Seconds from 1970-01-01 00:00 UTC, taken in local time, to `time`.
    static std::int64_t ConvertDateTimeInt(engine::DateTime time);

    // "2d 5h ", "3h 20m", "20m 5s", "5s"; the unit letters are translated.
    static std::string getTimeStr(engine::TimeSpan t);
    // "3m 5s", "5s".
    static std::string getTimeStr(int t);
    // 999 as it is, 1.50K, 15.0K, 150K, 1.50M, 15.0M, 150M.
    static std::string getNumberString(int number);
    // Grouped thousands ("1,234,567"); "0" for zero.
    static std::string getToString(double number);
    static std::string getToString(int number);

    // Shows the child at sibling index `id` and hides the rest; -1 hides all.
    static void enableGO(engine::Transform* t, int id);
    // The child `id` of `group`, or a new copy of the template (the first child when there is none)
    // under `group` when `id` is past the last child. Null when there is nothing to copy.
    static engine::Transform* getCell(engine::Transform* group, int id,
                                      engine::GameObject* cellTemplate = nullptr);
    // Destroys every child at the end of the frame.
    static void removeChildsInParent(engine::Transform* parent);

    // The file <document path>gamedata/<sheetName>.<format> when there is one, else the text
    // resource `sheetName`, else "".
    static std::string LoadAsText(std::string_view sheetName, std::string_view format = "txt");
    // The folder of the player's save followed by "/"; "" when the save is kept in memory.
    static std::string GetDocumentPath();

    // A value between the one for a tall phone and the one for a tablet, by the screen's aspect ratio.
    static float getNumberDependingOnScreenSize(float numberForIPhoneX, float numberForIPad);
};
