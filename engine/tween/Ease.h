#pragma once

namespace engine {

// The shape of a tween's progress. In, Out and InOut say at which end the curve is gentle; Back
// overshoots, Elastic springs past the end and settles, Bounce lands like a dropped ball.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {
// The eased progress for a raw progress t: 0 at t <= 0 and 1 at t >= 1 exactly; in between Back and
// Elastic may leave [0, 1]. An ease value outside the list (a bad number in data) runs linear.
float Evaluate(Ease ease, float t);
}  // namespace Easing

}  // namespace engine
