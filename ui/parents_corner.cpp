// The corner's layout and its buttons; the levels and stickers live in the player store.
#include "ui/parents_corner.h"

#include <cstdio>

#include "app/player_store.h"
#include "app/scene_registry.h"
#include "engine/host/host.h"
#include "ui/drawn_number.h"
#include "ui/press_effect.h"

namespace carewynd {
namespace {

using engine::Vec2;

// Design units: a row for each level, its symbol on the left, the steps quietest first.
constexpr float kMusicRowY = 800;
constexpr float kVoiceRowY = 640;
constexpr float kSymbolX = 80;
// The index here is the step number itself: stepAt returns it, the player store keeps it and the
// picture names contain it. Reordering the entries would change what a saved step means.
constexpr std::array<float, 5> kStepX = {210, 325, 440, 555, 670};
constexpr float kStickerRowY = 300;
constexpr std::array<float, 4> kStickerX = {110, 210, 310, 410};
// Shares its part of the row with the yes and no buttons; askAgain shows either this one or those
// two.
constexpr Vec2 kStickersAgainAt{600, kStickerRowY};
constexpr Vec2 kYesAt{540, kStickerRowY};
constexpr Vec2 kNoAt{680, kStickerRowY};
// The selection's order of procedures, so the stickers read as the cards there do.
constexpr std::array<int, 4> kStickerLevels = {3, 4, 2, 1};
constexpr std::uint8_t kNotEarned = 60;

// Step 3 gives "PC_level_3_on.png" when lit and "PC_level_3.png" when not.
std::string stepPicture(int step, bool lit) {
    char picture[32];
    std::snprintf(picture, sizeof picture, lit ? "PC_level_%d_on.png" : "PC_level_%d.png", step);
    return picture;
}

// Returns the index of the first step picture under the point, or -1 for none. Step 0 is a valid
// result, so callers must test for >= 0.
int stepAt(const std::array<engine::Sprite*, 5>& steps, Vec2 p) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i]->boundingBox().containsPoint(p)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

ParentsCorner::ParentsCorner() : GameScene(scene_names::kParentsCorner) {}

std::shared_ptr<engine::Scene> ParentsCorner::createScene() {
    auto layer = std::make_shared<ParentsCorner>();
    layer->init();
    return makeSceneWith(std::move(layer));
}

void ParentsCorner::init() {
    registerKeyListener();
    readLayoutFactors();
    finishSkeleton();
    buildLayout();
}

void ParentsCorner::buildLayout() {
    background = addScaledSprite("Lvl_bg.png", at(384, 512));
    homeButton = addScaledSprite("Btn_home.png", at(60, 960), 10);
    addScaledSprite("MS_parents.png", at(384, 950));
    addScaledSprite("PC_music.png", at(kSymbolX, kMusicRowY));
    addScaledSprite("PC_voice.png", at(kSymbolX, kVoiceRowY));
    for (std::size_t i = 0; i < kStepX.size(); ++i) {
        const int step = static_cast<int>(i);
        // Both rows start unlit; showSteps lights the saved steps once every sprite exists.
        musicSteps[i] = addScaledSprite(stepPicture(step, false), at(kStepX[i], kMusicRowY));
        voiceSteps[i] = addScaledSprite(stepPicture(step, false), at(kStepX[i], kVoiceRowY));
    }
    moreGamesButton = addScaledSprite("MS_moregames.png", at(384, 470));
    for (std::size_t i = 0; i < stickers.size(); ++i) {
        stickers[i] = addScaledSprite("Lvl_sticker.png", at(kStickerX[i], kStickerRowY));
    }
    stickersAgainButton = addScaledSprite("PC_again.png", at(kStickersAgainAt));
    yesButton = addScaledSprite("PC_yes.png", at(kYesAt));
    noButton = addScaledSprite("PC_no.png", at(kNoAt));
    addDrawnNumber(*this, CAREWYND_VERSION, at(384, 90), 0.4f * POSXY);
    gate = addChild(ParentsGate::create(), 100);
    // These three calls use the sprites made above, so they must stay behind their creation.
    showSteps();
    showStickers();
    askAgain(false);
}

// Repaints both rows from the player's record, so a newly lit step also puts out the old one. With
// musicStep 2 only the third music picture is lit.
void ParentsCorner::showSteps() {
    const PlayerRecord& record = playerStore().record();
    for (std::size_t i = 0; i < musicSteps.size(); ++i) {
        const int step = static_cast<int>(i);
        musicSteps[i]->setTexture(stepPicture(step, step == record.musicStep));
        voiceSteps[i]->setTexture(stepPicture(step, step == record.voiceStep));
    }
}

void ParentsCorner::showStickers() {
    const PlayerRecord& record = playerStore().record();
    for (std::size_t i = 0; i < stickers.size(); ++i) {
        // Position i stands for a level, not for a procedure: the first sticker looks up the
        // procedure of level 3.
        const bool earned = record.stickers.count(procedureOfLevel(kStickerLevels[i])) != 0;
        stickers[i]->setOpacity(earned ? 255 : kNotEarned);
    }
}

// The buttons' visibility is the only record of whether the question is open. onTouchEnded checks
// it before their bounding boxes, so that a hidden button does not react.
void ParentsCorner::askAgain(bool asking) {
    stickersAgainButton->setVisible(!asking);
    yesButton->setVisible(asking);
    noButton->setVisible(asking);
}

// A touch the gate owns is ignored here even if the gate is no longer open. The rest is a chain in
// which the first match wins, so one touch triggers at most one control.
void ParentsCorner::onTouchEnded(Vec2 p, const engine::Touch& touch) {
    if (gate->isOpen() || gate->owns(touch.id)) {
        return;
    }
    PlayerStore& store = playerStore();
    const int musicStep = stepAt(musicSteps, p);
    const int voiceStep = stepAt(voiceSteps, p);
    if (musicStep >= 0 || voiceStep >= 0) {
        const PlayerRecord& record = store.record();
        // The store takes both steps at once, so the row that was not touched passes its saved
        // value: music step 3 tapped with voice step 1 saved sends 3 and 1.
        store.setSoundSteps(musicStep >= 0 ? musicStep : record.musicStep,
                            voiceStep >= 0 ? voiceStep : record.voiceStep);
        // Heard at the new level: the parent hears what the child will.
        Tap_Sound();
        showSteps();
    } else if (yesButton->isVisible() && yesButton->boundingBox().containsPoint(p)) {
        Tap_Sound();
        // Reached only through the yes button, after a first tap on the again button. The store is
        // cleared before showStickers, which reads the record to dim the pictures.
        store.clearStickers();
        showStickers();
        askAgain(false);
    } else if (noButton->isVisible() && noButton->boundingBox().containsPoint(p)) {
        Tap_Sound();
        askAgain(false);
    } else if (stickersAgainButton->isVisible() &&
               stickersAgainButton->boundingBox().containsPoint(p)) {
        Tap_Sound();
        askAgain(true);
    } else if (moreGamesButton->boundingBox().containsPoint(p)) {
        Tap_Sound();
        // The store page leaves the game: the gate asks again, here too.
        gate->open([] { engine::host().openStorePage(); });
    } else if (homeButton->boundingBox().containsPoint(p) && homeButton->opacity() == 255) {
        homeButton->setOpacity(252);  // once
        Tap_Sound();
        runPress(homeButton, 0.9f * POSX, 0.9f * POSY, POSX, POSY);
        replaceSceneWith(scene_names::kTitle);
    }
}

// Back goes to an open gate first; the early return keeps the same key press from also reaching
// GameScene's handling.
void ParentsCorner::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back && gate->isOpen()) {
        gate->close();
        return;
    }
    GameScene::onKeyReleased(key);
}

}  // namespace carewynd
