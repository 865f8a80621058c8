// Storage of the game's globals.
#include "app/globals.h"

#include <initializer_list>

namespace carewynd {

// Defines the state that scenes share across the whole run, starting from the same values that
// resetGlobals() restores. The panel pointers are plain and own nothing here.
int whichLevel = 0;
bool isFirstTimeTitleVocalPlay = false;
double parentsGateWaitUntil = 0;

SettingPanel* _settLaserHairTrans = nullptr;
SettingPanel* _settInstruction = nullptr;
SettingPanel* _settLaparoscoView = nullptr;
SettingPanel* _settLaparoscoView2 = nullptr;
SettingPanel* _settLaparoscoView3 = nullptr;
SettingPanel* _settEyeOperat = nullptr;
SettingPanel* _settEyeOperation = nullptr;
SettingPanel* _settToothBrace1 = nullptr;
SettingPanel* _settToothBraces2 = nullptr;

void resetGlobals() {
    whichLevel = 0;
    isFirstTimeTitleVocalPlay = false;
    parentsGateWaitUntil = 0;
    // Looping over the addresses lets each pointer itself be cleared. The panels are not deleted,
    // and a new panel global must be added to this list too.
    for (SettingPanel** slot : {&_settLaserHairTrans, &_settInstruction, &_settLaparoscoView,
                                &_settLaparoscoView2, &_settLaparoscoView3, &_settEyeOperat,
                                &_settEyeOperation, &_settToothBrace1, &_settToothBraces2}) {
        *slot = nullptr;
    }
}

}  // namespace carewynd
