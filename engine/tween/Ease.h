#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EnumNames.h"

namespace engine {

/// The standard easing curves (Penner's set). Each maps normalised time in [0, 1] to the
/// fraction of the way covered; Back and Elastic overshoot, so fractions may leave [0, 1].
HK_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
        InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc,
        OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce,
        OutBounce, InOutBounce, )

/// Fraction of the way covered at normalised time t; exactly 0 at t <= 0 and 1 at t >= 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
