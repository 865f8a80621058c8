// Cues are looked for a tenth of a second apart; a tool is aimed by its drawn working end,
// re-aimed as the finger moves, because a tool may trail the finger or change picture.
#include "play/sight_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/scene_registry.h"
#include "platform/headless/driver.h"
#include "play/drawn_points.h"
#include "play/screen_reader.h"

namespace carewynd {

using engine::Rect;
using engine::Vec2;

namespace {

// Compared with TopView::topPixels(), which gives an area in design units. At kLookResolution one
// buffer pixel stands for 1 / (0.25 * 0.25) = 16 units, so four pixels on top (64) are enough and
// three (48) are not.
constexpr int kGlimpseUnits = 64;  // an 8 x 8 patch: enough of a thing to know it
// Pixels a design unit: a quarter of a pixel is enough to know things and aim at them.
constexpr float kLookResolution = 0.25f;
constexpr int kGlanceFrames = 6;    // a tenth of a second
constexpr int kReaimFrames = 4;     // markers are looked at again this often
constexpr float kOnTarget = 1.0f;   // design units
constexpr int kStalledFrames = 30;  // the end not getting nearer for half a second
// A tool in the hand is drawn within this of the finger (some hang well to its side).
constexpr float kHandReach = 200;

// Zero when p is inside the box. On each axis at most one of the two differences is positive: for
// a box from x 100 to 200 and p.x = 230 they are -130 and 30, so dx is 30.
float distanceToBox(Vec2 p, const Rect& box) {
    const float dx = std::max({box.minX() - p.x, 0.0f, p.x - box.maxX()});
    const float dy = std::max({box.minY() - p.y, 0.0f, p.y - box.maxY()});
    return std::hypot(dx, dy);
}

// Visibility is asked of the node and all its parents, opacity of the node alone.
bool shownInTree(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->parent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return node.opacity() > 0;
}

// Visits a node before its children and goes into hidden branches too, so the visitor has to test
// for visibility itself.
template <typename Visit>
void eachSprite(const engine::Node& node, const Visit& visit) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        visit(*sprite);
    }
    for (const auto& child : node.children()) {
        eachSprite(*child, visit);
    }
}

}  // namespace

SightPlayer::SightPlayer(headless::Driver& driver, double budgetSeconds, float fingerSpeed,
                         const StageObserver& onStage, const char* levelCard)
    : GamePlayer(driver, budgetSeconds, fingerSpeed, onStage), levelCard_(levelCard) {}

bool SightPlayer::playCues(const std::vector<Cue>& cues, const std::function<bool()>& finished) {
    // The lambda keeps the bare pointer to the picture's name, so the name must outlive the cue.
    // The button is looked up again when the cue acts, and the wait follows even when there was
    // none to tap.
    const auto tapShown = [this](const char* picture) {
        return [this, picture] {
            if (const engine::Sprite* button = firstShown(picture)) {
                tap(button);
            }
            wait(1.0);  // the next screen comes in
        };
    };
    // Order is priority here: the search below takes the first cue that shows, so a menu cue wins
    // over a procedure cue that shows at the same time.
    std::vector<Cue> all{
        {"title", [this] { return sceneIs(scene_names::kTitle) && firstShown("MS_play.png"); },
         tapShown("MS_play.png")},
        {"selection", [this] { return sceneIs(scene_names::kSelection) && firstShown(levelCard_); },
         tapShown(levelCard_)},
        {"introduction",
         [this] {
             return sceneIs(scene_names::kIntroduction) &&
                    firstShown("startingDoctor_Continue.png");
         },
         tapShown("startingDoctor_Continue.png")},
    };
    all.insert(all.end(), cues.begin(), cues.end());
    // finished() is asked before the budget, so a goal reached just as time runs out still counts
    // as reached.
    while (!finished()) {
        if (!timeLeft()) {
            return false;
        }
        const auto cue =
            std::find_if(all.begin(), all.end(), [](const Cue& each) { return each.showing(); });
        if (cue == all.end()) {
            driver().stepFrames(kGlanceFrames);
            continue;
        }
        // A cue may act many times in a row; its stage is begun only when it differs from the
        // current one.
        if (currentStage() != cue->stage) {
            begin(cue->stage);
        }
        // If act() lets no frame pass, the same cue would show again on the same unchanged screen
        // and the loop would spin. Comparing the frame numbers catches that and steps the game on.
        const std::uint64_t before = driver().frame();
        cue->act();
        if (driver().frame() == before) {
            driver().stepFrames(kGlanceFrames);  // it found nothing to do yet
        }
    }
    return true;
}

bool SightPlayer::playToWellDone(const std::vector<Cue>& cues) {
    const bool finished = playCues(cues, [this] { return sceneIs(scene_names::kWellDone); });
    if (finished) {
        begin("well-done");
    }
    return finished;
}

// One picture serves all looks within a frame. A new frame replaces it in place, so the returned
// pointer, and the node pointers inside the view, are for use in the current frame and must not be
// kept while the game steps. The test for an empty view_ covers frame 0, which equals the starting
// viewFrame_.
const headless::TopView* SightPlayer::view() {
    const engine::Scene* scene = driver().runningScene();
    if (!scene) {
        return nullptr;
    }
    if (!view_ || viewFrame_ != driver().frame()) {
        view_.emplace(*scene, kLookResolution);
        viewFrame_ = driver().frame();
    }
    return &*view_;
}

// Two sieves: spritesShowing() picks by picture, visibility and box, then the view drops those
// that others cover almost wholly. Tree order is kept. The running scene can be dereferenced
// because view() is null without one.
std::vector<const engine::Sprite*> SightPlayer::shown(const char* picture) {
    std::vector<const engine::Sprite*> found;
    const headless::TopView* seen = view();
    if (seen) {
        for (const engine::Sprite* sprite :
             headless::spritesShowing(*driver().runningScene(), picture)) {
            if (seen->topPixels(*sprite) >= kGlimpseUnits) {
                found.push_back(sprite);
            }
        }
    }
    return found;
}

// First in tree order, which need not be the topmost or the nearest; use nearestShown() when the
// place matters.
const engine::Sprite* SightPlayer::firstShown(const char* picture) {
    const auto found = shown(picture);
    return found.empty() ? nullptr : found.front();
}

// This is the mean of the pixels on top, so a half-covered sprite gives the middle of its
// uncovered part, and for a ring the point falls in the hole.
std::optional<Vec2> SightPlayer::centreOf(const engine::Sprite& sprite) {
    const headless::TopView* seen = view();
    return seen ? seen->shownCentre(sprite) : std::nullopt;
}

std::optional<Rect> SightPlayer::boxOf(const engine::Sprite& sprite) {
    const headless::TopView* seen = view();
    return seen ? seen->shownBox(sprite) : std::nullopt;
}

std::optional<Vec2> SightPlayer::centreOf(const char* picture) {
    const engine::Sprite* sprite = firstShown(picture);
    return sprite ? centreOf(*sprite) : std::nullopt;
}

const engine::Sprite* SightPlayer::nearestShown(const char* picture, Vec2 p) {
    const engine::Sprite* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const engine::Sprite* sprite : shown(picture)) {
        const auto centre = centreOf(*sprite);
        // The strict comparison keeps the earlier sprite in tree order when two are equally near.
        if (centre && (*centre - p).length() < best) {
            best = (*centre - p).length();
            nearest = sprite;
        }
    }
    return nearest;
}

std::optional<Vec2> SightPlayer::centreNearest(const char* picture, Vec2 p) {
    const engine::Sprite* nearest = nearestShown(picture, p);
    return nearest ? centreOf(*nearest) : std::nullopt;
}

// ready() is asked first, so a condition that already holds succeeds without stepping a frame or
// looking at the budget.
bool SightPlayer::lookUntil(const std::function<bool()>& ready) {
    while (!ready()) {
        if (!timeLeft()) {
            return false;
        }
        driver().stepFrames(kGlanceFrames);
    }
    return true;
}

// minShare applies to the held pictures only; the icon in its slot is taken as soon as shown()
// lists it. With minShare 0.5, a lying tool with 40 of its 100 drawn pixels on top is passed over,
// and the search goes on to the next sprite or picture.
const engine::Sprite* SightPlayer::find(const Tool& tool, float minShare) {
    if (const engine::Sprite* waiting = firstShown(tool.icon)) {
        return waiting;
    }
    for (const char* picture : tool.held) {
        for (const engine::Sprite* lying : shown(picture)) {
            if (view()->shownShare(*lying) >= minShare) {
                return lying;
            }
        }
    }
    return nullptr;
}

// The button is looked for after the listening wait, as it may have gone by then; in that case
// nothing is tapped but the closing second still passes.
void SightPlayer::tapButton(const char* picture, double listenSeconds) {
    wait(listenSeconds);
    if (const engine::Sprite* button = firstShown(picture)) {
        tap(button);
    }
    wait(1.0);
}

// Looks only after the wait, so the sprite pressed is one seen in the current frame. There is no
// release here: letting go is left to the caller.
bool SightPlayer::pick(const Tool& tool, double listenSeconds, float minShare) {
    wait(listenSeconds);
    const engine::Sprite* seen = find(tool, minShare);
    if (!seen) {
        return false;
    }
    press(seen);
    return true;
}

// Goes by picture and drawn box, not by the pixels on top, so a tool covered by other sprites can
// still be found.
const engine::Sprite* SightPlayer::heldTool() const {
    const engine::Scene* scene = driver().runningScene();
    if (!scene) {
        return nullptr;
    }
    const auto& points = headless::DrawnPoints::ofAssets();
    const engine::Sprite* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    eachSprite(*scene, [&](const engine::Sprite& sprite) {
        if (!sprite.texture() || !points.in(sprite.texture()->name, headless::DrawnPoint::Tip) ||
            !shownInTree(sprite)) {
            return;
        }
        // With the finger at x 300 and level with the box, a box starting at x 420 is 120 away and
        // qualifies; one starting at x 520 is 220 away, beyond kHandReach.
        const float distance = distanceToBox(finger(), headless::drawnBox(sprite));
        if (distance <= kHandReach && distance < best) {
            best = distance;
            nearest = &sprite;
        }
    });
    return nearest;
}

std::optional<Vec2> SightPlayer::workingEnd() const {
    const engine::Sprite* tool = heldTool();
    return tool ? headless::DrawnPoints::ofAssets().onScreen(*tool, headless::DrawnPoint::Tip)
                : std::nullopt;
}

// Steers by what it sees: each round measures the gap from the drawn end to the goal and shifts
// the finger by part of that gap, so no fixed offset between finger and tip is needed. A target()
// that returns nothing, at the start or on a later look, also ends it with false.
bool SightPlayer::bringEndTo(const std::function<std::optional<Vec2>()>& target,
                             const std::function<bool()>& done) {
    std::optional<Vec2> goal = target();
    float closest = std::numeric_limits<float>::max();
    int stalled = 0;
    for (int frame = 0; goal; ++frame) {
        if (done() || !timeLeft()) {
            return false;
        }
        const auto end = workingEnd();
        if (!end) {
            return false;
        }
        const Vec2 gap = *goal - *end;
        const float length = gap.length();
        if (length <= kOnTarget) {
            return true;
        }
        // Only a gain of more than half a unit on the closest distance so far resets the count,
        // while closest takes smaller gains too. An end creeping from 10 to 9.7 to 9.4 therefore
        // counts as stalled, and the 31st such frame in a row gives up.
        stalled = length < closest - 0.5f ? 0 : stalled + 1;
        closest = std::min(closest, length);
        if (stalled > kStalledFrames) {
            return false;  // held back (the screen's edge, a tool that stays put)
        }
        // The last step is cut to the gap left: at speed 10 a gap of 24 is closed by 10, 10 and 4
        // if the tool follows exactly. The division is by a length above kOnTarget, since shorter
        // gaps have returned already.
        const float step = std::min(length, fingerSpeed());
        moveFinger(headless::onScreen(finger() + gap * (step / length)));
        // True on frames 3, 7, 11 and so on; the look before the loop serves frames 0 to 3.
        if (frame % kReaimFrames == kReaimFrames - 1) {
            goal = target();
        }
    }
    return false;
}

bool SightPlayer::bringEndTo(Vec2 target, const std::function<bool()>& done) {
    return bringEndTo([target] { return std::optional<Vec2>(target); }, done);
}

// Rows run from the top edge down, and rowGap must be above zero for them to reach the bottom. An
// area from y 100 to 150 with a gap of 20 gets rows at 150, 130 and 110; the next, 90, is outside.
// Whole passes repeat while a tool is held.
void SightPlayer::rubEndOver(const Rect& area, float rowGap, const std::function<bool()>& done) {
    bool rightwards = true;
    while (timeLeft() && !done() && heldTool()) {
        for (float y = area.maxY(); y >= area.minY(); y -= rowGap) {
            const float from = rightwards ? area.minX() : area.maxX();
            const float to = rightwards ? area.maxX() : area.minX();
            // The result is ignored on purpose of coverage: an end that cannot reach one corner
            // still goes on to the next. As the direction flips after each row, the next one
            // starts on the side where this one stopped.
            bringEndTo(Vec2{from, y}, done);
            bringEndTo(Vec2{to, y}, done);
            if (done() || !timeLeft()) {
                return;
            }
            rightwards = !rightwards;
        }
    }
}

void SightPlayer::circleEndAround(Vec2 centre, float radius, const std::function<bool()>& done) {
    for (int k = 0; timeLeft() && !done() && heldTool(); ++k) {
        // Half a radian a step puts about 12.6 points on a turn, some 20 units apart at radius 40.
        // Thirteen steps make 6.5 radians, a little over a full turn, so the next round touches
        // slightly different points.
        const float angle = static_cast<float>(k) * 0.5f;
        bringEndTo(centre + Vec2{std::cos(angle), std::sin(angle)} * radius, done);
    }
}

}  // namespace carewynd
