// The monkey's mix of gestures, weighted toward what a child does most: taps and drags on
// the tools and prompts, then rubbing, pauses, long presses, several fingers, cancels,
// keys and trips to the background, the last two also with a finger still down.
#include "play/monkey_gestures.h"

#include <algorithm>
#include <cmath>

#include "app/scene_registry.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "platform/headless/driver.h"
#include "play/screen_reader.h"
#include "play/stuck_detector.h"

namespace carewynd::monkey {
namespace {

using engine::Vec2;

// Shares in aim()'s draw, against 1 for other sprites. With one tool, one prompt and seven others
// the total is 20, so the tool is picked in 8 of 20 draws.
constexpr int kToolWeight = 8;
constexpr int kPromptWeight = 5;

}  // namespace

// This and below() draw from the generator the run passes in by reference, so adding, dropping or
// reordering a draw changes all that follows for the same seed.
double Gestures::uniform(double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(random_);
}

bool Gestures::chance(double p) {
    return uniform(0, 1) < p;
}

// Gives 0 to n - 1. n must be at least 1, or the distribution's range is inverted.
int Gestures::below(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

std::vector<Gestures::Target> Gestures::targets() const {
    std::vector<Target> found;
    const engine::Scene* scene = driver_.runningScene();
    if (!scene) {
        return found;
    }
    std::vector<const engine::Node*> open{scene};
    while (!open.empty()) {
        const engine::Node* node = open.back();
        open.pop_back();
        if (!node->isVisible()) {
            continue;  // nor anything under it
        }
        // Children go on the stack before the sprite checks below, so sprites under a plain node
        // or an off-screen parent are still found.
        for (const auto& child : node->children()) {
            open.push_back(child.get());
        }
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        if (!sprite || !isOnScreen(*sprite)) {
            continue;
        }
        const engine::Rect box = headless::drawnBox(*sprite);
        if (box.size.width <= 0 || box.size.height <= 0) {
            continue;
        }
        // The tool test comes first, so a sprite that is both tool and prompt weighs 8.
        const int weight = isPickableTool(*sprite) ? kToolWeight
                           : isPrompt(*sprite)     ? kPromptWeight
                                                   : 1;
        found.push_back({box, weight});
    }
    return found;
}

// Asks about the scene running at this moment, and is false when there is none. interruptedDrag()
// asks after its first slide, when the screen may have changed.
bool Gestures::backEndsGame() const {
    const engine::Scene* scene = driver_.runningScene();
    return scene && scene->name() == scene_names::kTitle;
}

// Shifts each axis on its own, so the result lies in a square and may be off the screen. The
// braces fix the order of the draws, x before y.
Vec2 Gestures::near(Vec2 p, float spread) {
    return {p.x + static_cast<float>(uniform(-spread, spread)),
            p.y + static_cast<float>(uniform(-spread, spread))};
}

Vec2 Gestures::aim() {
    const engine::Size screen = engine::Director::shared().winSize();
    // The range is five screens on each axis with the real one in the middle, so about 1 in 25 of
    // these points still lands on the glass.
    if (chance(0.05)) {
        // Far outside the glass, as a mouse dragged out of the window or a script gives.
        return {static_cast<float>(uniform(-2 * screen.width, 3 * screen.width)),
                static_cast<float>(uniform(-2 * screen.height, 3 * screen.height))};
    }
    const std::vector<Target> found = targets();
    int total = 0;
    for (const Target& t : found) {
        total += t.weight;
    }
    // With no scene or nothing drawn, going on would call below(0) and take the front of an empty
    // list.
    if (total == 0) {
        return {static_cast<float>(uniform(0, screen.width)),
                static_cast<float>(uniform(0, screen.height))};
    }
    // Takes weights off the pick until it fits: with weights 8, 5 and 1 and a pick of 10, the
    // first leaves 2, which is under 5, so the second is chosen. The pick is below the total, so
    // one fits.
    int pick = below(total);
    const Target* chosen = &found.front();
    for (const Target& t : found) {
        if (pick < t.weight) {
            chosen = &t;
            break;
        }
        pick -= t.weight;
    }
    const engine::Rect& box = chosen->box;
    const Vec2 inside{static_cast<float>(uniform(box.minX(), box.maxX())),
                      static_cast<float>(uniform(box.minY(), box.maxY()))};
    // Most fingers land on it; some just beside it.
    return chance(0.7) ? headless::onScreen(inside) : near(inside, 60);
}

// Expects the finger down already and leaves it down. Half a second gives 30 moves, a very short
// time at least one. The last move wobbles too, so it ends within 4 of the goal on each axis.
void Gestures::slide(Vec2 from, Vec2 to, double seconds) {
    const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60)));
    for (int k = 1; k <= frames; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(frames);
        driver_.move(near(from + (to - from) * f, 4));
    }
}

void Gestures::tap() {
    const Vec2 p = aim();
    driver_.down(p);
    if (chance(0.3)) {
        driver_.stepFrames(below(8));
    }
    driver_.up(chance(0.8) ? p : near(p, 6));
}

void Gestures::drag() {
    const Vec2 from = aim();
    const Vec2 to = aim();
    driver_.down(from);
    if (chance(0.2)) {
        driver_.stepSeconds(uniform(0.3, 3.0));  // holds the tool still a while first
    }
    slide(from, to, uniform(0.1, 2.5));
    driver_.up(to);
}

void Gestures::rub() {
    const Vec2 from = aim();
    const Vec2 over = aim();
    driver_.down(from);
    slide(from, over, uniform(0.2, 1.0));
    const int strokes = 2 + below(10);
    // Each stroke draws new ends around the same centre, so the finger may jump between strokes
    // but the rubbing does not drift away.
    for (int i = 0; i < strokes; ++i) {
        const Vec2 a = near(over, 80), b = near(over, 80);
        slide(a, b, uniform(0.1, 0.4));
    }
    driver_.up(near(over, 80));
}

void Gestures::longPress() {
    const Vec2 p = aim();
    driver_.down(p);
    driver_.stepSeconds(uniform(0.5, 3.0));
    driver_.up(p);
}

void Gestures::severalFingers() {
    const int fingers = 2 + below(3);
    std::vector<Vec2> points;
    for (int i = 0; i < fingers; ++i) {
        points.push_back(aim());
    }
    driver_.downSet(points);
    const int moves = below(40);
    for (int k = 0; k < moves; ++k) {
        // Each wobble starts from the last one, so the fingers wander. The points keep their order
        // from down to up.
        for (Vec2& p : points) {
            p = near(p, 8);
        }
        driver_.moveSet(points);
    }
    driver_.upSet(points);
}

void Gestures::fingerAfterFinger() {
    Vec2 first = aim();
    driver_.down(first);
    const Vec2 towards = aim();
    slide(first, towards, uniform(0.05, 0.8));
    // slide() works on copies, so first is brought up to date here for the moves that start from
    // it.
    first = towards;
    Vec2 second = aim();
    driver_.down(second, 1);
    const int moves = below(30);
    for (int k = 0; k < moves; ++k) {
        second = near(second, 8);
        if (chance(0.5)) {
            driver_.move(second, 1);
        } else {
            first = near(first, 8);
            driver_.touchSet(engine::TouchPhase::Moved, {first, second});
        }
    }
    if (chance(0.5)) {
        driver_.up(second, 1);
        const Vec2 to = aim();
        slide(first, to, uniform(0.1, 1.0));
        driver_.up(to);
    } else {
        driver_.up(first);
        for (int k = below(20); k > 0; --k) {
            second = near(second, 8);
            driver_.move(second, 1);
        }
        driver_.up(second, 1);
    }
}

void Gestures::cancel() {
    const Vec2 from = aim();
    const Vec2 to = aim();
    driver_.down(from);
    slide(from, to, uniform(0.05, 1.0));
    // A call coming in: the touch ends as cancelled.
    driver_.cancel(to);
}

void Gestures::interruptedDrag() {
    const Vec2 from = aim();
    const Vec2 to = aim();
    const Vec2 halfway = from + (to - from) * static_cast<float>(uniform(0.1, 0.9));
    driver_.down(from);
    slide(from, halfway, uniform(0.1, 1.0));
    // Three equal thirds: Back, another key, the background. On the title screen the first falls
    // through to the other key, which then gets two thirds.
    const double roll = uniform(0, 3);
    if (roll < 1 && !backEndsGame()) {
        driver_.keyBack();
    } else if (roll < 2) {
        driver_.keyOther();
    } else {
        visitBackground();
    }
    // The same touch goes on from where it stopped, with no new down, even if the interruption
    // changed the screen.
    slide(halfway, to, uniform(0.1, 1.5));
    if (chance(0.8)) {
        driver_.up(to);
    } else {
        driver_.cancel(to);
    }
}

void Gestures::visitBackground() {
    driver_.background();
    driver_.stepFrames(below(3));  // no frames pass meanwhile; the game is paused
    driver_.foreground();
}

void Gestures::tapAnywhere() {
    const engine::Size screen = engine::Director::shared().winSize();
    const Vec2 p{static_cast<float>(uniform(-50, screen.width + 50)),
                 static_cast<float>(uniform(-50, screen.height + 50))};
    driver_.tap(p);
}

void Gestures::pause() {
    // Mostly short: a few frames to a second, sometimes several seconds.
    driver_.stepSeconds(chance(0.8) ? uniform(1.0 / 60, 1.0) : uniform(1.0, 6.0));
}

// Half taps, a quarter Back, a quarter any(). On the title screen Back's quarter goes to any() as
// well.
void Gestures::early() {
    const double roll = uniform(0, 100);
    if (roll < 50) {
        tap();
    } else if (roll < 75 && !backEndsGame()) {
        driver_.keyBack();
    } else {
        any();
    }
}

// The bounds add up: drag's 50 less tap's 30 is a share of 20 in 100. Changing one share means
// moving the bounds after it.
void Gestures::any() {
    const double roll = uniform(0, 100);
    if (roll < 30) {
        tap();
    } else if (roll < 50) {
        drag();
    } else if (roll < 58) {
        rub();
    } else if (roll < 73) {
        pause();
    } else if (roll < 78) {
        longPress();
    } else if (roll < 83) {
        severalFingers();
    } else if (roll < 86) {
        cancel();
    } else if (roll < 88) {
        // Waiting in Back's place leaves the other shares unchanged on the title screen.
        if (!backEndsGame()) {
            driver_.keyBack();
        } else {
            pause();
        }
    } else if (roll < 90) {
        driver_.keyOther();
    } else if (roll < 92) {
        visitBackground();
    } else if (roll < 95) {
        interruptedDrag();
    } else if (roll < 97) {
        fingerAfterFinger();
    } else {
        tapAnywhere();
    }
}

}  // namespace carewynd::monkey
