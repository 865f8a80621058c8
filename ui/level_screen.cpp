// The selection's creation, its buttons' rhythms and the choice of a procedure.
#include "ui/level_screen.h"

#include <cstdio>

#include "app/globals.h"
#include "app/host_calls.h"
#include "app/input_gate.h"
#include "app/player_store.h"
#include "app/scene_registry.h"
#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "ui/press_effect.h"

namespace carewynd {

namespace {

// Builds the selection of four procedures and turns touches into scene changes. init reads the
// layout factors, then buildLayout places the sprites and starts their pulses. The table of these
// entries serves both ends: buildLayout takes each card's position from it, and onSingleTouchEnded
// takes the level it stores in whichLevel before asking for the next scene. A tag on card 1 and
// the home button's opacity act as one-shot locks.
struct LevelButton {
    engine::Vec2 position;  // design units
    int level;              // what whichLevel becomes
};

// Braces and laparoscopy on top, eye and laser below.
constexpr std::array<LevelButton, 4> kButtons{{
    {{216, 674 - 50}, 3},
    {{580, 624}, 4},
    {{222, 278 - 50}, 2},
    {{581, 228}, 1},
}};

constexpr int kRowLockedTag = 10;
// The home button reacts only above this value, so setting exactly 252 uses it up while it still
// looks almost opaque.
constexpr std::uint8_t kUsedOpacity = 252;

}  // namespace

Level_screen::Level_screen() : GameScene(scene_names::kSelection) {}

std::shared_ptr<engine::Scene> Level_screen::createScene() {
    auto layer = std::make_shared<Level_screen>();
    layer->init();
    return makeSceneWith(std::move(layer));
}

void Level_screen::init() {
    ResumeBackGround_music(0.3f);
    readLayoutFactors();
    registerSingleTouchListener();
    setInputGate(*this, true);
    registerKeyListener();
    showInterstitial();
    positionLogCounter = 1;
    buildLayout();
    scheduleOnce("EntrySound", 0.8f, [this] { EntrySound(); });
}

void Level_screen::registerSingleTouchListener() {
    auto touches = engine::SingleTouchListener::create();
    touches->onTouchBegan = [this](const engine::Touch& t) { return onSingleTouchBegan(t); };
    touches->onTouchMoved = [this](const engine::Touch& t) { onSingleTouchMoved(t); };
    touches->onTouchEnded = [this](const engine::Touch& t) { onSingleTouchEnded(t); };
    engine::EventDispatcher::shared().addListener(this, touches);
}

void Level_screen::buildLayout() {
    background = addScaledSprite("Lvl_bg.png", at(384, 512));
    // Button numbers run from 1, table entries from 0: button 1 shows Level_1.png, sits at (216,
    // 624) and chooses level 3. The picture number is therefore not the level.
    for (std::size_t i = 1; i <= kButtons.size(); ++i) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "Level_%d.png", static_cast<int>(i));
        levelButton[i] = addScaledSprite(picture, at(kButtons[i - 1].position), 2);
        // A star in the card's top corner for a procedure finished at least once; it
        // pulses with its card.
        if (playerStore().record().stickers.count(procedureOfLevel(kButtons[i - 1].level))) {
            const engine::Size card = levelButton[i]->contentSize();
            // Placed in the card's own unscaled coordinates, 34 units in from its right and top
            // edges; a card 200 wide puts the star at x 166.
            addSprite("Lvl_sticker.png", {card.width - 34, card.height - 34}, 5, levelButton[i]);
        }
    }
    level_idealEffect();
    homeButton = addScaledSprite("Btn_home.png", at(60, 960 - 80), 1000);
    using namespace engine;
    // One round takes 1.2 + 0.4 + 0.4 + 1.5 = 3.5 s and ends at the resting scale, so the rounds
    // join without a jump.
    homeButton->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1.2f), ScaleTo::create(0.4f, 0.95f * POSX, 0.95f * POSY),
                         ScaleTo::create(0.4f, POSX, POSY), DelayTime::create(1.5f))));
}

void Level_screen::level_idealEffect() {
    using namespace engine;
    for (std::size_t i = 1; i < levelButton.size(); ++i) {
        // Drawn once per button, so each keeps its own rhythm.
        const int before = Random::shared().rangeInclusive(1, 4);
        // With the two half-second scalings a round lasts from 1 + 1 + 1 = 3 s to 4 + 1 + 2 = 7 s.
        const int after = Random::shared().rangeInclusive(1, 2);
        levelButton[i]->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(static_cast<float>(before)),
            ScaleTo::create(0.5f, 0.9f * POSX, 0.9f * POSY), ScaleTo::create(0.5f, POSX, POSY),
            DelayTime::create(static_cast<float>(after)))));
    }
}

void Level_screen::EntrySound() {
    // The handle is kept so that a press on the home button or a card can cut the voice short.
    engine::audio().stopEffect(effectHandle);
    effectHandle = engine::audio().playEffect("lvl_select-surgery.mp3");
}

bool Level_screen::onSingleTouchBegan(const engine::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.location);
    if (homeButton->boundingBox().containsPoint(touchPoint) &&
        homeButton->opacity() > kUsedOpacity) {
        homeButton->setOpacity(kUsedOpacity);
        engine::audio().stopEffect(effectHandle);
        engine::audio().playEffect("click.mp3");
        runPress(homeButton, 0.9f * POSX, 0.9f * POSY, POSX, POSY);
        replaceSceneWith(scene_names::kTitle);
    }
    // Claimed always, so that moved and ended reach this scene.
    return true;
}

void Level_screen::onSingleTouchMoved(const engine::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.location);
}

// Only the lifting point counts: a touch that began elsewhere and slid onto a card chooses it.
void Level_screen::onSingleTouchEnded(const engine::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.location);
    for (std::size_t i = 1; i < levelButton.size(); ++i) {
        engine::Sprite* button = levelButton[i];
        if (!button->boundingBox().containsPoint(touchPoint) ||
            levelButton[1]->tag() == kRowLockedTag) {
            continue;
        }
        // Set on card 1 whichever card was hit. The loop runs on after a hit, and since the lock
        // is tested for each card, a second card under the same point is skipped as well.
        levelButton[1]->setTag(kRowLockedTag);
        engine::audio().stopEffect(effectHandle);
        engine::audio().playEffect("click.mp3");
        whichLevel = kButtons[i - 1].level;
        runPress(button, 0.95f * POSX, 0.95f * POSY, POSX, POSY);
        // Card 4 carries level 1 and goes straight to the laser; cards 1 to 3 carry 3, 4 and 2 and
        // go through the introduction.
        replaceSceneWith(whichLevel == 1 ? scene_names::kLaser : scene_names::kIntroduction);
    }
    // Reached by touches that hit no card too, so these are logged as well.
    logTouch(touchPoint);
}

}  // namespace carewynd
