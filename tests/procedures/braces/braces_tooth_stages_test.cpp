// Bonding agent, brackets and curing light on the 24 teeth: 17 strokes per spot, several
// spots in one move, the spreading sound's throttle, one bracket per pick (two when the
// tip covers two teeth), and a curing light that passes over cured teeth.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/input_gate.h"
#include "tests/procedures/braces/braces_fixture.h"

namespace carewynd::testing {
namespace {

using engine::Vec2;
using namespace braces;

class ToothStages : public FittingTest {
  protected:
    void SetUp() override { playUpTo(kBonding); }
};

// The water sucked away, nothing lies over the lower front teeth: with the brush in hand
// (its plate gone) a child sees every tooth's marker.
TEST_F(ToothStages, EveryMarkerIsSeenOnceTheBrushIsPicked) {
    ToothBracesView2& s = scene();
    tapContinue();
    waitForTool(kBonding);
    pick(kBonding);
    step(0.6);
    for (std::size_t j = 1; j <= kToothCount; ++j) {
        EXPECT_GT(shownShare(*s.toothMarker[j]), 0.5f) << "tooth " << j;
    }
}

TEST_F(ToothStages, ASpotTakesSeventeenStrokesAndOnlyUnfinishedSpotsShowTheirMark) {
    ToothBracesView2& s = scene();
    tapContinue();
    waitForTool(kBonding);
    pick(kBonding);
    EXPECT_EQ(std::count_if(s.toothMarker.begin() + 1, s.toothMarker.end(),
                            [](const engine::Node* m) { return m->isVisible(); }),
              kToothCount);
    const Vec2 spot = kTeeth[6].spot;  // tooth 7, away from its neighbours
    for (int k = 1; k <= 16; ++k) {
        moveTip(spot);
    }
    EXPECT_EQ(s.bondingSpot[7]->opacity(), 240);
    EXPECT_EQ(s.toothMarker[7]->tag(), 100);
    EXPECT_FALSE(s.toothMarker[7]->isVisible());
    EXPECT_EQ(s.bonded[7], 0);
    moveTip(spot);
    EXPECT_EQ(s.bondingSpot[7]->opacity(), 255);
    EXPECT_EQ(s.bonded[7], 1);
    EXPECT_EQ(logCount("img_BracesTeethIndcation[7]===7"), 17);
    // 17 moves in 17 frames: the sound once, its 1.5 s throttle still running.
    release();
    pick(kBonding);
    EXPECT_FALSE(s.toothMarker[7]->isVisible());
    EXPECT_TRUE(s.toothMarker[8]->isVisible());
}

TEST_F(ToothStages, OneMoveOverTwoSpotsPaintsBothAndTheSoundIsThrottled) {
    ToothBracesView2& s = scene();
    tapContinue();
    waitForTool(kBonding);
    pick(kBonding);
    const std::size_t mark = audioMark();
    // Teeth 1 and 2 lie 26 apart: the 48 tip between them covers both.
    moveTip((kTeeth[0].spot + kTeeth[1].spot) * 0.5f);
    EXPECT_EQ(s.bondingSpot[1]->opacity(), 15);
    EXPECT_EQ(s.bondingSpot[2]->opacity(), 15);
    for (int k = 0; k < 60; ++k) {
        moveTip(kTeeth[6].spot + Vec2{static_cast<float>(k % 2), 0});
    }
    const auto effects = effectsSince(mark);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "spreading mask.mp3"), 1);
}

TEST_F(ToothStages, BracketsOnePerPickTwoWhenTheTipCoversTwoBondedTeeth) {
    ToothBracesView2& s = scene();
    playBonding();
    tapContinue();
    waitForTool(kBracket);
    pick(kBracket);
    EXPECT_EQ(pictureOf(s.toolIcon[kBracket]), "DV_Brackets.png");
    moveTip(kTeeth[6].spot);
    EXPECT_EQ(s.bracketCount, 1);
    EXPECT_FALSE(isInputGateOpen());
    EXPECT_FALSE(s.toolIcon[kBracket]->isVisible());
    EXPECT_EQ(s.toothMarker[7]->tag(), 1000);
    step(0.5);
    EXPECT_TRUE(s.bracket[7]->isVisible());
    release();
    waitForTool(kBracket);
    EXPECT_EQ(pictureOf(s.toolIcon[kBracket]), "DV_MainTool_7.png");
    pick(kBracket);
    EXPECT_EQ(pictureOf(s.toolIcon[kBracket]), "DV_MainTool_7.png");
    EXPECT_FALSE(s.toothMarker[7]->isVisible());
    // Teeth 17 and 18 lie 50 apart with 35 spots: a tip between them covers both.
    moveTip((kTeeth[16].spot + kTeeth[17].spot) * 0.5f);
    EXPECT_EQ(s.bracketCount, 3);
    EXPECT_EQ(s.bracketed[17] + s.bracketed[18], 2);
    release();
    screenshot("20-brackets");
}

TEST_F(ToothStages, TheLastTwoBracketsInOneMoveSendTheToolAwayForGood) {
    ToothBracesView2& s = scene();
    playBonding();
    tapContinue();
    // Every tooth but 1 and 2, which lie 19 apart; tooth 3 is aimed at on its far side, so
    // its neighbour 2 is left.
    const Vec2 away = kTeeth[2].spot - kTeeth[1].spot;
    for (std::size_t j = kToothCount; j >= 3; --j) {
        if (s.bracketed[j] == 0) {
            waitForTool(kBracket);
            pick(kBracket);
            moveTip(kTeeth[j - 1].spot + (j == 3 ? away * (12 / away.length()) : Vec2{}));
            release();
        }
    }
    ASSERT_EQ(s.bracketed[1] + s.bracketed[2], 0);
    waitForTool(kBracket);
    pick(kBracket);
    moveTip((kTeeth[0].spot + kTeeth[1].spot) * 0.5f);
    ASSERT_TRUE(s.bracketsDone);
    release();
    step(3.0);
    EXPECT_EQ(shownShare(*s.toolIcon[kBracket]), 0) << "the finished tool came back";
}

TEST_F(ToothStages, CuringPassesOverCuredTeethAndEndsWithStepsTwentySixAndTwentyEight) {
    ToothBracesView2& s = scene();
    playBonding();
    playBrackets();
    tapContinue();
    waitForTool(kCuringLight);
    pick(kCuringLight);
    EXPECT_TRUE(s.curingCable->isVisible());
    std::size_t mark = audioMark();
    moveTip(kTeeth[6].spot);
    moveTip(kTeeth[6].spot);
    EXPECT_EQ(s.bondingSpot[7]->opacity(), 0);
    EXPECT_EQ(s.toothMarker[7]->tag(), 10000);
    EXPECT_EQ(effectsSince(mark), std::vector<std::string>{"Cursing Light.mp3"});
    mark = audioMark();
    for (std::size_t j = 1; j <= kToothCount; ++j) {
        moveTip(kTeeth[j - 1].spot);
    }
    EXPECT_FALSE(isInputGateOpen());
    EXPECT_EQ(s.toolIcon[kCuringLight]->opacity(), 250);
    release();
    step(1.6);
    EXPECT_EQ(voicesSince(mark), std::vector<std::string>{stepVoice(26)});
    step(4.0);
    EXPECT_EQ(voicesSince(mark).back(), stepVoice(28));
    EXPECT_TRUE(isInputGateOpen());
    EXPECT_EQ(s.continuePhase, 6);
}

}  // namespace
}  // namespace carewynd::testing
