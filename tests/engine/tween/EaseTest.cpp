/*
 * Checks the easing curves as plain functions from time 0..1 to progress, and the reading of their
 * names and numbers from level data. Some tests hold for whole groups of curves, such as the fixed
 * ends and the symmetry of the in-out curves; others compare single points with values worked out
 * by hand. No engine state is set up, because nothing here runs frames.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"

namespace {

using eng::Ease;
using eng::evaluateEase;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < eng::kEaseCount; ++i) {
        const Ease e = Ease(i);
        // Names the curve in a failure message; the loop index alone would say little.
        SCOPED_TRACE(eng::easeName(e));
        EXPECT_FLOAT_EQ(evaluateEase(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(evaluateEase(e, 1.0f), 1.0f);
        // Just inside the ends the curves are already close to them: no jump at either end.
        EXPECT_NEAR(evaluateEase(e, 1e-4f), 0.0f, 2e-2f);
        // The tolerance has to allow for curves that are steep at one end. The circle curve InCirc
        // is sqrt(1 - t*t) short of 1, which is still 0.0141 at t = 1 - 1e-4.
        EXPECT_NEAR(evaluateEase(e, 1.0f - 1e-4f), 1.0f, 2e-2f);
        // The flash count is passed to all the curves, including those that are not flash curves;
        // whatever they do with it, the ends must stay at 0 and 1.
        for (float flashes : {1.0f, 2.0f, 3.0f}) {
            EXPECT_FLOAT_EQ(evaluateEase(e, 0.0f, flashes), 0.0f);
            EXPECT_FLOAT_EQ(evaluateEase(e, 1.0f, flashes), 1.0f);
        }
    }
}

TEST(EaseTest, UnsetIsTheDefaultOutQuad) {
    EXPECT_EQ(eng::kDefaultEase, Ease::OutQuad);
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) EXPECT_FLOAT_EQ(evaluateEase(Ease::Unset, t), evaluateEase(Ease::OutQuad, t));
    // OutQuad is 1 - (1 - t)^2, which gives 0.75 at t = 0.5.
    EXPECT_FLOAT_EQ(evaluateEase(Ease(77), 0.5f), 0.75f);  // an unknown number reads as the default
}

// Level data may hold an easing as a bare number, so renumbering the enum would silently turn
// stored curves into others. The samples reach up to 35, so a curve inserted before that shifts at
// least one of them.
TEST(EaseTest, NumbersFollowTheStoredLevelDataNumbering) {
    EXPECT_EQ(int(Ease::Linear), 1);
    EXPECT_EQ(int(Ease::InSine), 2);
    EXPECT_EQ(int(Ease::OutQuad), 6);
    EXPECT_EQ(int(Ease::InOutCubic), 10);
    EXPECT_EQ(int(Ease::InExpo), 17);
    EXPECT_EQ(int(Ease::OutElastic), 24);
    EXPECT_EQ(int(Ease::InBack), 26);
    EXPECT_EQ(int(Ease::InOutBounce), 31);
    EXPECT_EQ(int(Ease::Flash), 32);
    EXPECT_EQ(int(Ease::InOutFlash), 35);
}

TEST(EaseTest, MidpointsMatchThePennerCurves) {
    struct Case { Ease ease; float t; float expected; };
    // The values follow from the usual formulas: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and
    // InExpo at 0.5 is 2^-5 = 0.03125. In and Out curves mirror each other: InBounce at 0.5 is 1 -
    // 0.765625 = 0.234375. Back and elastic curves leave the range 0..1 on their way.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.0f)},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InElastic, 0.9f, -0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::easeName(c.ease));
        // An absolute tolerance, because some expected values are rounded decimals.
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(EaseTest, InOutCurvesArePointSymmetricAboutTheMiddle) {
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutElastic, Ease::InOutBack, Ease::InOutBounce};
    for (Ease e : inOut) {
        SCOPED_TRACE(eng::easeName(e));
        EXPECT_NEAR(evaluateEase(e, 0.5f), 0.5f, 1e-4f);
        // Turning the curve by 180 degrees about (0.5, 0.5) must give the same curve. For
        // InOutQuad, 0.1 gives 0.02 and 0.9 gives 0.98.
        for (float t : {0.1f, 0.2f, 0.35f, 0.45f}) EXPECT_NEAR(evaluateEase(e, 1.0f - t), 1.0f - evaluateEase(e, t), 1e-4f);
    }
}

TEST(EaseTest, FlashCurvesFallBackToZeroBetweenFlashesAndEndAtOne) {
    // Two flashes over linear time: up, down, up, down, up in five equal fifths.
    EXPECT_NEAR(evaluateEase(Ease::Flash, 0.2f, 2), 1.0f, 1e-5f);
    EXPECT_NEAR(evaluateEase(Ease::Flash, 0.4f, 2), 0.0f, 1e-5f);
    EXPECT_NEAR(evaluateEase(Ease::Flash, 0.6f, 2), 1.0f, 1e-5f);
    EXPECT_NEAR(evaluateEase(Ease::Flash, 0.8f, 2), 0.0f, 1e-5f);
    // The last fifth runs from 0.8 to 1.0, so 0.9 is half way up the final rise.
    EXPECT_NEAR(evaluateEase(Ease::Flash, 0.9f, 2), 0.5f, 1e-5f);
    // No flashes: the plain curve underneath.
    EXPECT_FLOAT_EQ(evaluateEase(Ease::Flash, 0.3f), 0.3f);
    // Without flashes these three match the quadratic curves: 0.5^2, 1 - 0.5^2 and 2 * 0.25^2.
    EXPECT_FLOAT_EQ(evaluateEase(Ease::InFlash, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(evaluateEase(Ease::OutFlash, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(evaluateEase(Ease::InOutFlash, 0.25f), 0.125f);
    // InFlash's flashes crowd towards the end, OutFlash's towards the start.
    EXPECT_LT(evaluateEase(Ease::InFlash, 0.2f, 2), evaluateEase(Ease::Flash, 0.2f, 2));
    // OutFlash bends time by 1 - (1 - t)^2. At t = 1 - sqrt(0.8), about 0.106, that gives 0.2, the
    // top of the first flash, which plain Flash reaches at 0.2.
    EXPECT_NEAR(evaluateEase(Ease::OutFlash, 1.0f - std::sqrt(0.8f), 2), 1.0f, 1e-4f);
}

TEST(EaseTest, LevelDataReadsEasingNamesAndNumbers) {
    eng::LoadContext ctx;
    std::string error;
    Ease e = Ease::Unset;
    // The same variable is read into again and again, so a read that reports success without
    // storing anything is caught by the comparison after it.
    ASSERT_TRUE(eng::readField(nlohmann::json("OutBounce"), e, ctx, error)) << error;
    EXPECT_EQ(e, Ease::OutBounce);
    ASSERT_TRUE(eng::readField(nlohmann::json("InOutFlash"), e, ctx, error)) << error;
    EXPECT_EQ(e, Ease::InOutFlash);
    ASSERT_TRUE(eng::readField(nlohmann::json(1), e, ctx, error)) << error;
    EXPECT_EQ(e, Ease::Linear);
    // A misspelt name is refused instead of falling back to the default, and the error repeats the
    // name so that it can be found in the data.
    EXPECT_FALSE(eng::readField(nlohmann::json("OutQuadd"), e, ctx, error));
    EXPECT_NE(error.find("OutQuadd"), std::string::npos);

    // Takes each number to its name and back. Two curves sharing a name, or a name tied to the
    // wrong curve, would return a different number.
    for (int i = 0; i < eng::kEaseCount; ++i) {
        ASSERT_TRUE(eng::readField(nlohmann::json(eng::easeName(Ease(i))), e, ctx, error)) << error;
        EXPECT_EQ(int(e), i) << eng::easeName(Ease(i));
    }

    // The variable starts at a value other than the expected one, so an untouched variable cannot
    // pass; the same goes for the rotate mode below.
    eng::LoopType loop = eng::LoopType::Restart;
    ASSERT_TRUE(eng::readField(nlohmann::json("Yoyo"), loop, ctx, error)) << error;
    EXPECT_EQ(loop, eng::LoopType::Yoyo);
    eng::RotateMode mode = eng::RotateMode::Fast;
    ASSERT_TRUE(eng::readField(nlohmann::json("FastBeyond360"), mode, ctx, error)) << error;
    EXPECT_EQ(mode, eng::RotateMode::FastBeyond360);
}

}  // namespace
