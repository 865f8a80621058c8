// The game's process-wide state: the procedure in progress, the title voice flag, the
// parents' gate's wait and the settings panel each hosting scene keeps. Lives for the whole run,
// never saved.
#pragma once

namespace carewynd {

class SettingPanel;

// 0 until the first choice; 1 laser hair removal, 2 eye operation, 3 dental braces,
// 4 laparoscopic gallbladder removal.
extern int whichLevel;
// True once the title voice-over has played by itself in this run; never reset.
extern bool isFirstTimeTitleVocalPlay;
// Game seconds until which the parents' gate stays shut after a wrong answer; it outlives
// the title screen that showed the gate.
extern double parentsGateWaitUntil;

// The settings panel of each hosting scene, written when that scene is created.
extern SettingPanel* _settLaserHairTrans;
extern SettingPanel* _settInstruction;
extern SettingPanel* _settLaparoscoView;
extern SettingPanel* _settLaparoscoView2;
extern SettingPanel* _settLaparoscoView3;
extern SettingPanel* _settEyeOperat;
extern SettingPanel* _settEyeOperation;
extern SettingPanel* _settToothBrace1;
extern SettingPanel* _settToothBraces2;

// Back to the state of a fresh start (tests run several games in one process).
void resetGlobals();

}  // namespace carewynd
