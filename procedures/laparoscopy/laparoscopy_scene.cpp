// The laparoscopy scenes' shared tool bar, rings and voices.
#include "procedures/laparoscopy/laparoscopy_scene.h"

#include <cstdio>

#include "engine/actions/actions.h"
#include "ui/setting_panel.h"

namespace carewynd::laparoscopy {

using engine::Vec2;

// Carries the part of a tool's handling that is the same for each slot: a pick under the finger
// sets selectedTool, finger moves run that slot's move step, and the release runs its drop step
// and clears the selection. The scenes supply the steps through setToolSteps. The step table has
// one entry more than there are tools, so slot numbers 1 to 9 index it directly and entry 0,
// meaning no tool, is never run.
LaparoscopyScene::LaparoscopyScene(const std::string& className)
    : GameScene(className), toolSteps_(kToolCount + 1) {}

void LaparoscopyScene::buildToolBar() {
    reserveTools(kToolCount);
    char name[64];
    for (int slot = 1; slot <= kToolCount; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        std::snprintf(name, sizeof name, "LG_MainToolBack_%d.png", slot);
        toolBack[i] = addScaledSprite(name, at(plateSlot), 40);
        std::snprintf(name, sizeof name, "LG_MainTool_%d.png", slot);
        toolIcon[i] = addScaledSprite(name, at(toolSlot), 100);
        toolIcon[i]->setOpacity(255);
        toolBack[i]->setPosition(at(kToolParked));
        toolIcon[i]->setPosition(at(kToolParked));
    }
}

engine::Sprite* LaparoscopyScene::addRing(Vec2 pos, int zOrder) {
    engine::Sprite* ring = addScaledSprite("Red-Round-Indication.png", at(pos), zOrder);
    runPulse(ring, 0.95f, 0.2f, POSX, POSY);
    return ring;
}

// The plate's target is measured from where plate 1 stands at this call, not from the plate's own
// place, so it also takes plate 1's height. The selection is set first, so the pick step that
// follows can rely on it.
void LaparoscopyScene::takeTool(int slot) {
    const auto i = static_cast<std::size_t>(slot);
    selectedTool = slot;
    Tap_Sound();
    toolIcon[i]->stopAllActions();
    const Vec2 reference = toolBack[1]->position();
    toolBack[i]->runAction(engine::MoveTo::create(0.5f, {reference.x - 500, reference.y}));
}

void LaparoscopyScene::setToolSteps(int slot, ToolSteps steps) {
    toolSteps_[static_cast<std::size_t>(slot)] = std::move(steps);
}

void LaparoscopyScene::pickToolsUnder(Vec2 p) {
    // Hits are collected before one is acted on, because a pick step may move or retexture an icon
    // and so change a later test. With icons 2 and 5 under the point, both run in that order and
    // selectedTool ends at 5 unless a step changes it.
    std::vector<int> slots;
    for (int slot = 1; slot <= toolCount; ++slot) {
        const engine::Sprite* icon = toolIcon[static_cast<std::size_t>(slot)];
        if (icon->boundingBox().containsPoint(p) && canPick(icon)) {
            slots.push_back(slot);
        }
    }
    for (int slot : slots) {
        takeTool(slot);
        if (const auto& pick = toolSteps_[static_cast<std::size_t>(slot)].pick) {
            pick(p);
        }
    }
}

void LaparoscopyScene::onTouchMoved(Vec2 p, const engine::Touch&) {
    if (selectedTool > 0 && selectedTool <= kToolCount) {
        if (const auto& move = toolSteps_[static_cast<std::size_t>(selectedTool)].move) {
            move(p);
        }
    }
}

void LaparoscopyScene::onTouchEnded(Vec2 p, const engine::Touch&) {
    if (selectedTool > 0 && selectedTool <= kToolCount) {
        const auto slot = static_cast<std::size_t>(selectedTool);
        engine::Sprite* icon = toolIcon[slot];
        // The tool stays where the finger left it and is picked up again there, unless a
        // child could not see it there (the scalpel hangs 300 below the finger).
        bringBackIfUnseen(icon, toolSlot);
        if (toolSteps_[slot].drop) {
            toolSteps_[slot].drop(icon);
        } else {
            startDropPulse(icon);
        }
        // Cleared after the drop step, which can therefore still read the held slot. If a move
        // step has already set it to 0, as the clamp's does on a hit, the release only logs the
        // touch.
        selectedTool = 0;
    }
    logTouch(p);
}

void LaparoscopyScene::beginScene(SettingPanel*& settingsSlot) {
    beginSkeleton();
    addSettingPanel(*this, settingsSlot, 1000);
    finishSkeleton();
}

void LaparoscopyScene::buildPanelContinueAndProbe(Vec2 parked, int panelZ) {
    PanelSpec panel;
    panel.picture = "DentalBrac_PopText_1.png";
    panel.start = parked;
    panel.zOrder = panelZ;
    panel.blinkPosition = kBlinkAtPortrait;
    panel.maskPosition = kMaskPosition;
    panel.maskVisible = false;
    buildInstructionPanel(panel);
    continueButton = addScaledSprite("startingDoctor_Continue.png", at(622, 262), 25);
    continueButton->setVisible(false);
    runPulse(continueButton, 0.95f, 0.2f, POSX, POSY);
    // Parked far to the right, away from the rings, until a move step puts it at the held tool's
    // working tip. Only its bounding box is needed, so it stays hidden.
    probeSprite = addScaledSprite("DummyMove.png", at(15000, 506), 1000);
    probeSprite->setVisible(false);
}

void LaparoscopyScene::startDropPulse(engine::Node* icon) {
    runPulse(icon, 0.95f, 0.2f, POSX, POSY);
}

void LaparoscopyScene::playStepVoice(std::span<const StepVoice> table, int step) {
    if (const char* voice = voiceOfStep(table, step)) {
        playVoice(voice);
    }
}

}  // namespace carewynd::laparoscopy
