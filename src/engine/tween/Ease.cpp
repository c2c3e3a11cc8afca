/*
 * Maps linear progress to eased progress with one polynomial per curve; the two Back curves leave
 * the 0..1 range on the way.
 */
#include "engine/tween/Ease.h"

#include <cmath>

float Evaluate(Ease ease, float t) {
    constexpr float kBack = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuart: {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart:
            // The halves meet at t = 0.5: 8 * 0.0625 here and 1 - 1 / 2 below both give 0.5.
            if (t < 0.5f) return 8.0f * t * t * t * t;
            {
                float u = -2.0f * t + 2.0f;
                return 1.0f - u * u * u * u / 2.0f;
            }
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
    }
    return t;
}
