// The sliding instruction panel with the doctor's blink and mask, and the tool slot.
#include <cstdio>

#include "app/game_scene.h"
#include "app/tool_sight.h"
#include "engine/actions/actions.h"
#include "engine/director/director.h"

namespace carewynd {

using engine::Vec2;

namespace {
constexpr float kPanelInX = 381;
// 381 - 1000 = -619, far off to the left. Both places share kPanelY, so the panel moves only
// sideways; bringBackIfUnseen counts on that.
constexpr float kPanelParkedX = 381 - 1000;
constexpr float kPanelY = 142;
}  // namespace

// Has to run before the slides and setPanelPicture, which use instructionPanel without testing it.
// The blink and the mask are attached to the panel, so they travel with it.
void GameScene::buildInstructionPanel(const PanelSpec& spec) {
    instructionPanel = addScaledSprite(spec.picture, at(spec.start), spec.zOrder);
    doctorBlink = addSprite(spec.blinkPicture, spec.blinkPosition, 0, instructionPanel);
    doctorBlink->setScale(spec.blinkScale);
    runBlinkLoop(doctorBlink, 0.2f, 2.2f);
    panelMask = addSprite("PopUp_Mask.png", spec.maskPosition, 50, instructionPanel);
    panelMask->setVisible(spec.maskVisible);
}

void GameScene::IntructionIN() {
    using namespace engine;
    instructionPanel->runAction(
        EaseBackInOut::create(MoveTo::create(1.0f, at(kPanelInX, kPanelY))));
    // The slide takes 1.0 s, so the whoosh at 0.8 s sounds shortly before the panel settles.
    if (style().panelWhoosh) {
        scheduleOnce("pannelComeSound", 0.8f, [this] { pannelComeSound(); });
    }
}

void GameScene::IntructionOut() {
    using namespace engine;
    instructionPanel->runAction(EaseBackInOut::create(
        MoveTo::create(style().panelSlideOutSeconds, at(kPanelParkedX, kPanelY))));
}

// 1 slides the panel in and 2 slides it out; other numbers do nothing.
void GameScene::WhichDocInstruction_ComeCurrent(int which) {
    if (which == 1) {
        IntructionIN();
    } else if (which == 2) {
        IntructionOut();
    }
}

// `format` must hold exactly one int conversion, such as %d. A name longer than 127 characters
// would be cut to fit the buffer.
void GameScene::setPanelPicture(const char* format, int number) {
    char name[128];
    std::snprintf(name, sizeof name, format, number);
    instructionPanel->setTexture(name);
}

// Tools are numbered from 1, so each list gets one entry more than `count` and entry 0 stays
// unused: 3 tools make 4 entries. The icons and plates are null until the scene fills them in, and
// calling this again drops what they held.
void GameScene::reserveTools(int count) {
    toolCount = count;
    toolIcon.assign(static_cast<std::size_t>(count) + 1, nullptr);
    toolBack.assign(static_cast<std::size_t>(count) + 1, nullptr);
    toolTaken.assign(static_cast<std::size_t>(count) + 1, 0);
}

bool GameScene::canPick(const engine::Node* tool) const {
    // The opacity has to be strictly above the threshold: with 252, a tool at 252 cannot be picked
    // and one at 253 can.
    return tool && tool->opacity() > style().pickThreshold;
}

// The argument is ignored; toolToShow decides. A number outside 1 to toolCount shows nothing, and
// for one inside it the icon and the plate must already be set.
void GameScene::WhichMainTool_Current(int) {
    if (toolToShow < 1 || toolToShow > toolCount) {
        return;
    }
    auto i = static_cast<std::size_t>(toolToShow);
    toolIcon[i]->setPosition(at(toolSlot));
    toolBack[i]->setPosition(at(plateSlot));
    runPulse(toolIcon[i], 0.9f, 0.3f, POSX, POSY);
}

void GameScene::bringBackIfUnseen(engine::Sprite* tool, Vec2 slot,
                                  const engine::Sprite* alsoAbove) {
    // The panel slides in and out sideways across the whole width: a tool below its band
    // is hidden whenever it comes in, wherever it is now.
    engine::Rect covers[2];
    if (instructionPanel && instructionPanel->isVisible() &&
        instructionPanel->localZOrder() > tool->localZOrder()) {
        // Only the height band of the panel's present box is used, widened to the full screen, so
        // a panel still parked at the left covers the same band.
        const engine::Rect panel = drawnScreenBox(*instructionPanel);
        covers[0] = {{0, panel.minY()},
                     {engine::Director::shared().winSize().width, panel.size.height}};
    }
    if (alsoAbove && alsoAbove->isVisible()) {
        covers[1] = drawnScreenBox(*alsoAbove);
    }
    if (toolInSight(*tool, covers)) {
        return;
    }
    // The slot may itself be covered or off the screen, so the tool is tested again there before
    // it is pulled into view.
    tool->setPosition(at(slot));
    if (!toolInSight(*tool, covers)) {
        pullOntoScreen(*tool);
    }
}

}  // namespace carewynd
