// The back easing curves against the textbook formulas, and their exact ends.
#include "engine/actions/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::easing {
namespace {

// The usual forms, in double: t^2((s + 1)t - s) and its mirrored and halved variants.
double textbookIn(double s, double t) {
    // Gives 0 at t = 0 and (s + 1) - s = 1 at t = 1. In between it is negative while t is below s
    // / (s + 1), which is the pull backwards.
    return t * t * ((s + 1) * t - s);
}
// Equals 1 - textbookIn(s, 1 - t), so the overshoot comes at the end and goes above 1.
double textbookOut(double s, double t) {
    const double u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}
// Squeezes the in curve into the lower half and the out curve into the upper half. It uses s as
// given, so the caller passes the already widened value.
double textbookInOut(double s, double t) {
    t *= 2;
    if (t < 1) {
        return textbookIn(s, t) / 2;
    }
    t -= 2;
    return (t * t * ((s + 1) * t + s) + 2) / 2;
}

TEST(Easing, TheCurvesFollowTheirFormulasAcrossTheRange) {
    const double s = kBackOvershoot;
    // Each half is drawn at half height, which would also halve the overshoot; the factor makes up
    // for that.
    const double sInOut = kBackOvershoot * 1.525;
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100;
        EXPECT_NEAR(backIn(t), textbookIn(s, t), 1e-6) << t;
        EXPECT_NEAR(backOut(t), textbookOut(s, t), 1e-6) << t;
        EXPECT_NEAR(backInOut(t), textbookInOut(sInOut, t), 1e-6) << t;
    }
}

TEST(Easing, TheCurvesStartAndEndExactly) {
    for (auto curve : {backIn, backOut, backInOut}) {
        EXPECT_EQ(curve(0), 0.0f);
        EXPECT_EQ(curve(1), 1.0f);
    }
    EXPECT_EQ(backInOut(0.5f), 0.5f);
}

TEST(Easing, TheCurvesOvershootByAboutATenth) {
    // Starting from the curve's own end values means that just the parts outside 0 to 1 move these
    // extremes.
    float lowIn = 0, highOut = 1, lowInOut = 0, highInOut = 1;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000;
        lowIn = std::fmin(lowIn, backIn(t));
        highOut = std::fmax(highOut, backOut(t));
        lowInOut = std::fmin(lowInOut, backInOut(t));
        highInOut = std::fmax(highInOut, backInOut(t));
    }
    EXPECT_NEAR(lowIn, -0.1002, 1e-3);
    EXPECT_NEAR(highOut, 1.1002, 1e-3);
    EXPECT_NEAR(lowInOut, -0.0999, 2e-3);
    EXPECT_NEAR(highInOut, 1.0999, 2e-3);
}

}  // namespace
}  // namespace engine::easing
