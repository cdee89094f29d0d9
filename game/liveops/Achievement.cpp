/*
 * Keeps one achievement's counter and level, stores them and tells listeners about the changes.
 * The constructor restores the record and then subscribes the save to it. From then on counts
 * arrive through the Quantity setter and claims through the Level setter. _canComplete remembers
 * that the current star is reached, so counting further does not announce it again.
 */
#include "game/liveops/Achievement.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/text/CompositeFormat.h"
#include "game/core/Debuger.h"
#include "engine/core/App.h"
#include "game/core/SaveController.h"
#include "game/ui/Badge.h"

namespace Achievements {

Achievement::Achievement(std::string id, Info info, std::vector<Star> stars)
    : _id(std::move(id)), _info(std::move(info)), _stars(std::move(stars)) {
    const std::string stored = engine::App::current().prefs().GetString(SavePath(), "");
    if (!stored.empty()) {
        std::string error;
        if (!_data.FromJson(stored, error))
            Debuger::LogWarning("Achievement " + _id + ": the stored record does not read (" + error +
                                "); starting afresh");
    }
    // The callback holds this; _saving is declared last, so it is destroyed before the record it
    // listens to.
    _saving = _data.Changed().Subscribe(
        [this](AchievementData* data) { SaveController::save(SavePath(), data->ToJson()); });
    _canComplete = Quantity() >= ThresholdQuantity();
}

const Star& Achievement::Current() const {
    // After the last claim the level equals the star count, so it is clamped: with 3 stars, level
    // 3 still gives index 2. At least one star is required.
    const int last = MaxLevel() - 1;
    return _stars[static_cast<std::size_t>(std::clamp(Level(), 0, last))];
}

std::string Achievement::Description() const {
    const std::string text = _info.Description();
    const std::array<engine::FormatArg, 1> args{engine::FormatArg(ThresholdQuantity())};
    std::string out;
    if (engine::TryFormat(text, args, out)) return out;
    Debuger::LogWarning("Achievement " + _id + ": the description does not format: " + text);
    return text;
}

void Achievement::add(std::uint64_t count) {
    const std::uint64_t now = Quantity();
    Quantity(count > std::numeric_limits<std::uint64_t>::max() - now ? std::numeric_limits<std::uint64_t>::max()
                                                                     : now + count);
}

void Achievement::Quantity(std::uint64_t value) {
    if (value <= Quantity()) return;
    _data.Quantity(value);
    _updated.Invoke(this);
    if (!_canComplete && value >= ThresholdQuantity()) {
        _canComplete = true;
        _redyToClaim.Invoke(this);
        Badge::updateView(BadgeType::All);
    }
}

void Achievement::Level(int value) {
    if (value <= Level()) return;
    // Raised before the level moves, so listeners still see the claimed star through Current.
    _claimed.Invoke(this);
    _data.Level(value);
    // Thresholds count from the start: with stars at 10 and 20 and the counter at 25, claiming the
    // first leaves the second ready at once.
    _canComplete = Quantity() >= ThresholdQuantity();
    if (_canComplete) _redyToClaim.Invoke(this);
    _levelIncreased.Invoke(this);
    if (value >= MaxLevel()) _completed.Invoke(this);
    Badge::updateView(BadgeType::All);
}

}  // namespace Achievements
