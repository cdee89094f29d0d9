#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "engine/tween/Tween.h"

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
    // The height of a column's content: its active children that no layout element leaves out, with the
    // column's spacing after each, plus extra.
    static void changeVerticalContentHeight(engine::GameObject* container, float extra);
    // Destroys every child at the end of the frame.
    static void removeChildsInParent(engine::Transform* parent);
    // A column's height from its shown children (those without a layout element), the column's
    // spacing after each, and `extra`.
    static void changeVerticalContentHeight(engine::Transform* container, float extra);

    // The file <document path>gamedata/<sheetName>.<format> when there is one, else the text
    // resource `sheetName`, else "".
    static std::string LoadAsText(std::string_view sheetName, std::string_view format = "txt");
    // The folder of the player's save followed by "/"; "" when the save is kept in memory.
    static std::string GetDocumentPath();

    // A copy of `item`, put under it at scale 1, flies to the image in 0.4 s at an even speed, then the
    // image pulses and the copy goes. ImageT is the canvas image (any widget with a colour will do).
    template <class ImageT>
    static void flyItem(engine::Transform* item, ImageT* targetImage);
    // A shown copy of the image beside it fades out while growing to 1.5 times in 1.5 s, then goes.
    template <class ImageT>
    static void pulseImage(ImageT* targetImage);

    // A value between the one for a tall phone and the one for a tablet, by the screen's aspect ratio.
    static float getNumberDependingOnScreenSize(float numberForIPhoneX, float numberForIPad);
};

template <class ImageT>
void Tools::flyItem(engine::Transform* item, ImageT* targetImage) {
    if (!item || !targetImage) return;
    engine::GameObject* original = item->gameObject();
    // copied beside the item first: a copy made straight under its own original would copy itself
    engine::GameObject* copy = engine::Instantiate(original, original->parent());
    if (!copy) return;
    copy->SetParent(original, true);
    copy->transform().localScale = {1, 1, 1};
    engine::Ref<ImageT> target = targetImage;
    engine::Ref<engine::GameObject> flying = copy;
    engine::Tween::Move(copy, targetImage->transform().position(), 0.4f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([target, flying] {
            if (target) pulseImage(target.get());
            if (flying) engine::Destroy(flying.get());
        });
}

template <class ImageT>
void Tools::pulseImage(ImageT* targetImage) {
    if (!targetImage) return;
    ImageT* pulse = engine::Instantiate(targetImage, targetImage->gameObject()->parent());
    if (!pulse) return;
    engine::GameObject* go = pulse->gameObject();
    go->SetActive(true);
    engine::Ref<engine::GameObject> pulseObject = go;
    engine::Tween::Fade(pulse, 0.0f, 1.5f).SetEase(engine::Ease::Linear);
    engine::Tween::Scale(go, 1.5f, 1.5f).SetEase(engine::Ease::Linear).OnComplete([pulseObject] {
        if (pulseObject) engine::Destroy(pulseObject.get());
    });
}
