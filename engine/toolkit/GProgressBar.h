#pragma once
#include "engine/toolkit/GComponent.h"

namespace engine {

// A bar from min to max: its child "bar" is as wide as the share of the value (of the width it had
// when the bar was built) and its child "title", when it has one, shows the value as titleType says.
class GProgressBar : public GComponent {
public:
    enum class TitleType { Percent, ValueAndMax, Value, Max };

    double min() const { return min_; }
    double max() const { return max_; }
    double value() const { return value_; }
    void setMin(double v);
    void setMax(double v);
    void setValue(double v);
    TitleType titleType = TitleType::Percent;

    // Moves the value there over duration seconds (a toolkit tween: unscaled, default ease).
    TweenHandle TweenValue(double value, float duration);

    // Takes the look's "bar" width as the full width; the package builder calls it once the look's
    // children are in.
    void Setup();

protected:
    friend class GObject;
    GProgressBar() = default;

private:
    void update();
    double min_ = 0, max_ = 100, value_ = 0;
    float barMaxWidth_ = -1;
};

}  // namespace engine
