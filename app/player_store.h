// The player's record for this run and the file it is kept in between runs. Every change
// is written at once; the sound levels reach the audio engine as they change.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/player_record.h"

namespace engine {
class StoredFile;
}

namespace carewynd {

// The file's name in the player's folder (or the page's local storage).
inline constexpr const char* kPlayerFileName = "settings.txt";

class PlayerStore {
  public:
    // Without a file (headless runs without --config) nothing is kept between runs.
    void keepIn(std::unique_ptr<engine::StoredFile> file);
    // Reads the kept record and applies its sound levels. A file that cannot be read
    // gives the defaults and a warning naming it, and is set aside as NAME.bad.
    void load();

    const PlayerRecord& record() const { return record_; }
    void setSoundSteps(int musicStep, int voiceStep);
    void giveSticker(const std::string& procedure);
    void clearStickers();

  private:
    void save();
    void applySound();

    std::unique_ptr<engine::StoredFile> file_;
    PlayerRecord record_;
    bool warnedUnwritable_ = false;
};

PlayerStore& playerStore();

// The sound level (0 to 1) of a step: louder steps grow faster, as ears hear them.
float levelOfStep(int step);

// "settings music=N voice=N", "sticker PROCEDURE" and the parents' gate's "gate
// open|pass|fail", for the headless trace.
void setPlayerEventObserver(std::function<void(const std::string& line)> observer);
void notePlayerEvent(const std::string& line);

}  // namespace carewynd
