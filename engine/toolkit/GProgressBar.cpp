/*
 * Keeps a bar's child widgets in step with its numbers: the setters ignore NaN and infinity, store
 * anything else and end in update(), which a tween also reaches through setValue. The bar's width
 * stays untouched until Setup has measured it.
 */
#include "engine/toolkit/GProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/Tween.h"

namespace engine {

void GProgressBar::setMin(double v) {
    if (!std::isfinite(v)) return;
    min_ = v;
    update();
}

void GProgressBar::setMax(double v) {
    if (!std::isfinite(v)) return;
    max_ = v;
    update();
}

void GProgressBar::setValue(double v) {
    if (!std::isfinite(v)) return;
    value_ = v;
    update();
}

TweenHandle GProgressBar::TweenValue(double value, float duration) {
    return Tween::To(
               this, [this] { return static_cast<float>(value_); }, [this](float v) { setValue(v); },
               static_cast<float>(value), duration)
        .SetUpdate(true);
}

void GProgressBar::Setup() {
    if (GObject* bar = GetChild("bar")) barMaxWidth_ = bar->width();
    update();
}

void GProgressBar::update() {
    double span = max_ - min_;
    // With min 20, max 70 and value 30 the ratio is 10 / 50 = 0.2; an empty or reversed range
    // gives 0 instead of dividing by zero.
    double ratio = span > 0 ? std::clamp((value_ - min_) / span, 0.0, 1.0) : 0.0;
    if (GObject* bar = GetChild("bar"); bar && barMaxWidth_ >= 0)
        bar->setWidth(static_cast<float>(barMaxWidth_ * ratio));
    GObject* title = GetChild("title");
    if (!title) return;
    auto whole = [](double v) { return std::to_string(static_cast<long long>(std::llround(v))); };
    switch (titleType) {
        case TitleType::Percent:
            // The small addend keeps 0.29 * 100, which computes just below 29, from showing as
            // 28%; flooring holds 99.9 at 99%.
            title->setText(std::to_string(static_cast<int>(std::floor(ratio * 100 + 1e-9))) + "%");
            break;
        case TitleType::ValueAndMax:
            title->setText(whole(value_) + "/" + whole(max_));
            break;
        case TitleType::Value:
            title->setText(whole(value_));
            break;
        case TitleType::Max:
            title->setText(whole(max_));
            break;
    }
}

}  // namespace engine
