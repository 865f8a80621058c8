// The gate's sum, its answers and the rules for what counts as a try.
#include "ui/parents_gate.h"

#include <algorithm>
#include <string>

#include "app/globals.h"
#include "app/player_store.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "ui/drawn_number.h"

namespace carewynd {
namespace {

using engine::Vec2;

// Design units. The card sits above the middle; the answers are a thumb apart.
constexpr Vec2 kCard{384, 540};
constexpr float kSumY = 660;
// Five slots 85 units apart, centred on 384 like the card; newSum fills them left to right with
// the first number, plus, the second number, equals and the question mark.
constexpr std::array<float, 5> kSumX = {214, 299, 384, 469, 554};  // a + b = ?
constexpr std::array<Vec2, 3> kAnswerAt = {{{194, 420}, {384, 420}, {574, 420}}};
constexpr Vec2 kCloseAt{654, 770};
constexpr std::uint8_t kDimmed = 90;

// Both the check in open and the deadline set in answer read this clock, so the two times can be
// compared directly.
double now() {
    return engine::Director::shared().gameTime();
}

}  // namespace

std::shared_ptr<ParentsGate> ParentsGate::create() {
    auto gate = std::make_shared<ParentsGate>();
    gate->init();
    return gate;
}

void ParentsGate::init() {
    setVisible(false);
    auto add = [this](const char* picture, Vec2 at, int z = 0) {
        auto sprite = engine::Sprite::create(picture);
        sprite->setPosition(at);
        return addChild(std::move(sprite), z);
    };
    add("Gate_shade.png", {384, 512});
    add("Gate_card.png", kCard);
    closeButton = add("Gate_close.png", kCloseAt, 2);
    for (std::size_t i = 0; i < kAnswerAt.size(); ++i) {
        answerButtons[i] = add("Gate_answer.png", kAnswerAt[i], 2);
    }
    auto touches = engine::AllTouchesListener::create();
    // Builds one listener callback per phase, each remembering its own phase, so that all four
    // kinds of touch meet the same rules in onTouches.
    auto handle = [this](engine::TouchPhase phase) {
        return [this, phase](const std::vector<engine::Touch>& set) { onTouches(phase, set); };
    };
    touches->onTouchesBegan = handle(engine::TouchPhase::Began);
    touches->onTouchesMoved = handle(engine::TouchPhase::Moved);
    touches->onTouchesEnded = handle(engine::TouchPhase::Ended);
    touches->onTouchesCancelled = handle(engine::TouchPhase::Cancelled);
    engine::EventDispatcher::shared().addListener(this, touches);
}

// Refusing while already open keeps the running sum and its callback from being replaced. The
// deadline is kept outside the gate object, so closing the gate does not clear it.
bool ParentsGate::open(std::function<void()> onPass) {
    if (open_ || now() < parentsGateWaitUntil) {
        return false;
    }
    open_ = true;
    onPass_ = std::move(onPass);
    pressId_ = pressed_ = -1;
    newSum();
    setVisible(true);
    restartCalm();
    notePlayerEvent("gate open");
    return true;
}

// Leaves down_ and owned_ alone on purpose: fingers may still be on the screen, and owns must go
// on answering for them after the gate has gone. The calm timer has to be stopped, or it could
// make a hidden gate ready.
void ParentsGate::close() {
    open_ = false;
    onPass_ = nullptr;
    unschedule("calm");
    setReady(false);
    setVisible(false);
}

void ParentsGate::newSum() {
    engine::Random& random = engine::Random::shared();
    // A sum past ten: more than a small child counts on their fingers.
    do {
        first = random.rangeInclusive(3, 9);
        second = random.rangeInclusive(3, 9);
    } while (first + second < 10);
    // The loop above leaves a sum from 10 to 18. For 7 + 6 the right answer is 13 and near becomes
    // 10, 11, 12, 14, 15, 16: six candidates, none of them right.
    const int right = first + second;
    std::vector<int> near;
    for (int d = -3; d <= 3; ++d) {
        if (d != 0) {
            near.push_back(right + d);
        }
    }
    // Two wrong answers near the right one, and the right one in any of the three places.
    const auto wrong1 = static_cast<std::size_t>(random.rangeInclusive(0, 5));
    // Moving the chosen value to the back and dropping it keeps the second pick from repeating it.
    // With wrong1 = 1 in the example, 11 is taken and 10, 16, 12, 14, 15 remain. The limits 5 and
    // 4 follow from six and then five candidates, so they must change with the range of d.
    std::swap(near[wrong1], near.back());
    const int a = near.back();
    near.pop_back();
    const int b = near[static_cast<std::size_t>(random.rangeInclusive(0, 4))];
    const auto place = static_cast<std::size_t>(random.rangeInclusive(0, 2));
    // The remainder wraps the wrong answers into the two free places: with place 2 the right
    // answer is last, a comes first and b in the middle.
    answers[place] = right;
    answers[(place + 1) % 3] = a;
    answers[(place + 2) % 3] = b;

    // Digits and signs of the sum all hang under this one node, so removing it clears the previous
    // sum. The answer numbers hang under their buttons and are removed one by one below.
    if (sum_) {
        sum_->removeFromParent();
    }
    sum_ = addChild(engine::Node::create(), 1);
    addDrawnNumber(*sum_, std::to_string(first), {kSumX[0], kSumY}, 1.0f);
    auto sign = [this](const char* picture, float x) {
        auto sprite = engine::Sprite::create(picture);
        sprite->setPosition(x, kSumY);
        sum_->addChild(std::move(sprite));
    };
    sign("Gate_plus.png", kSumX[1]);
    addDrawnNumber(*sum_, std::to_string(second), {kSumX[2], kSumY}, 1.0f);
    sign("Gate_equals.png", kSumX[3]);
    sign("Gate_question.png", kSumX[4]);
    for (std::size_t i = 0; i < answerButtons.size(); ++i) {
        if (answerNumbers_[i]) {
            answerNumbers_[i]->removeFromParent();
        }
        const engine::Size size = answerButtons[i]->contentSize();
        answerNumbers_[i] = addDrawnNumber(*answerButtons[i], std::to_string(answers[i]),
                                           {size.width / 2, size.height / 2 + 4}, 0.8f);
    }
}

void ParentsGate::setReady(bool ready) {
    ready_ = ready;
    for (engine::Sprite* button : answerButtons) {
        button->setOpacity(ready ? 255 : kDimmed);
    }
}

void ParentsGate::restartCalm() {
    setReady(false);
    pressId_ = pressed_ = -1;
    unschedule("calm");
    // If a finger is still resting when the second is over, the gate stays dimmed and no new timer
    // starts here; lifting that finger reaches restartCalm again and begins another full second.
    scheduleOnce("calm", kCalmSeconds, [this] { setReady(down_.empty()); });
}

int ParentsGate::answerAt(Vec2 point) const {
    for (std::size_t i = 0; i < answerButtons.size(); ++i) {
        if (answerButtons[i]->boundingBox().containsPoint(point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ParentsGate::onTouches(engine::TouchPhase phase, const std::vector<engine::Touch>& touches) {
    using engine::TouchPhase;
    const bool began = phase == TouchPhase::Began;
    const bool lifted = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    for (const engine::Touch& touch : touches) {
        // Fingers are counted while the gate is closed too, so one that was already down when it
        // opened still spoils a clean press. owned_ only grows while the gate is open and is
        // emptied by the first new touch on a closed gate with no finger down.
        if (began) {
            if (open_) {
                owned_.insert(touch.id);
            } else if (down_.empty()) {
                owned_.clear();  // the last touch of the gate has been lifted
            }
            down_.insert(touch.id);
        } else if (lifted) {
            down_.erase(touch.id);
        }
    }
    if (!open_) {
        return;
    }
    const Vec2 point = convertToNodeSpace(touches.front().location);
    // A clean press: the only finger on the screen, on an answer, once the gate is calm.
    if (began && ready_ && touches.size() == 1 && down_.size() == 1 && pressId_ < 0 &&
        answerAt(point) >= 0) {
        // Nothing is answered yet; the finger and its answer are only remembered, and the lift
        // decides.
        pressId_ = touches.front().id;
        pressed_ = answerAt(point);
        return;
    }
    if (pressId_ >= 0 && touches.size() == 1 && touches.front().id == pressId_ &&
        phase == TouchPhase::Moved) {
        return;  // a finger may wobble on its answer
    }
    // The same finger must lift alone and on the answer it pressed. Pressing answer 0, sliding to
    // answer 1 and lifting there falls through to restartCalm and is no try.
    if (pressId_ >= 0 && phase == TouchPhase::Ended && touches.size() == 1 &&
        touches.front().id == pressId_ && down_.empty()) {
        const int lift = answerAt(point);
        if (lift == pressed_) {
            answer(static_cast<std::size_t>(lift));
            return;
        }
    }
    // Closing does not wait for the calm second, so it works while the answers are dimmed.
    if (phase == TouchPhase::Ended && closeButton->boundingBox().containsPoint(point)) {
        engine::audio().playEffect("click.mp3");
        close();
        return;
    }
    // What ends here includes a second finger, a cancelled press, a tap on dimmed answers and a
    // finger moving without a press.
    restartCalm();
}

// The callback is moved out first because close empties onPass_. It runs last, once the gate is
// closed and the pass noted, and no member is touched after it.
void ParentsGate::answer(std::size_t which) {
    engine::audio().playEffect("click.mp3");
    const bool right = answers[which] == first + second;
    std::function<void()> onPass = std::move(onPass_);
    close();
    notePlayerEvent(right ? "gate pass" : "gate fail");
    if (right) {
        onPass();
    } else {
        // A wrong answer at 20.0 makes open refuse until the clock reaches 23.0.
        parentsGateWaitUntil = now() + kWaitAfterWrong;
    }
}

}  // namespace carewynd
