// The instruction panel's pictures and slides and the step voice-overs. Deferred voices
// carry their number in pendingVoiceStep, since a timer calls without one.
#include "procedures/laser/laser_hair_trans.h"

namespace carewynd {

// Because the music channel is stopped first, a new voice cuts off one still playing; callers must
// space their voices by timer.
void LaserHairTrans::voiceOver(const char* file) {
    // This scene keeps no effect handle: a voice only stops the music channel.
    stopBackGround_music();
    engine::audio().playMusic(file, false);
}

// The argument is ignored. The step is read when the call runs, so a delayed call shows whatever
// step is current by then; step 13 gives LaserView_popUp_13.png.
void LaserHairTrans::Instruction_Show_Current(int) {
    setPanelPicture("LaserView_popUp_%d.png", mainInstructionStep);
}

void LaserHairTrans::PopUP_OutOfScreen() {
    WhichDocInstruction_ComeCurrent(2);
}

void LaserHairTrans::PopUP_INOfScreen() {
    WhichDocInstruction_ComeCurrent(1);
    if (mainInstructionStep == 7) {
        pendingVoiceStep = 7;
        callLater("Sound_instruction", 1.0f, &LaserHairTrans::Sound_instruction);
    } else if (mainInstructionStep == 9) {
        // Voice 9 comes at 0.5 s and the ointment voice at 2.0 s, which has no number and so needs
        // its own callback.
        pendingVoiceStep = 9;
        callLater("Sound_instruction", 0.5f, &LaserHairTrans::Sound_instruction);
        callLater("Tool3Sound_comes", 2.0f, &LaserHairTrans::Tool3Sound_comes);
    }
}

void LaserHairTrans::PopUp_FoR9Tools() {
    mainInstructionStep = 10;
    Instruction_Show_Current();
}

void LaserHairTrans::PopUp_FoR21Tools() {
    announceStepAfter(20, 0.5f);
}

void LaserHairTrans::PopUp_FoR22Tools() {
    announceStepAfter(21, 1.0f);
}

// Does nothing unless the counter still stands at step, so a late or repeated call cannot move it
// back or skip ahead. The counter advances at once; picture and voice follow after the delay.
void LaserHairTrans::announceStepAfter(int step, float seconds) {
    if (mainInstructionStep != step) {
        return;
    }
    mainInstructionStep = step + 1;
    callLater("Instruction_Show_Current", seconds, &LaserHairTrans::Instruction_Show_Current);
    pendingVoiceStep = step + 1;
    callLater("Sound_instruction", seconds, &LaserHairTrans::Sound_instruction);
}

// A pending number above 1 replaces n and is used up, so the next direct call speaks for its own
// n.
void LaserHairTrans::Sound_instruction(int n) {
    if (pendingVoiceStep > 1) {
        n = pendingVoiceStep;
        pendingVoiceStep = 0;
    }
    if (const char* voice = laser::instructionVoice(n, mainInstructionStep)) {
        voiceOver(voice);
    }
}

void LaserHairTrans::Tool3Sound_comes() {
    voiceOver("now-we-need-to-apply-the-topical-anesthetic-to-the-treatment-area.mp3");
}

}  // namespace carewynd
