// Loading, saving and applying the player's record; trouble with the file is reported on
// standard error and never stops the game.
#include "app/player_store.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/audio/audio_engine.h"
#include "engine/storage/stored_file.h"

namespace carewynd {
namespace {

// The menu music, heard at the music level; everything else at the voice level.
constexpr const char* kMenuMusic = "Background music.mp3";

// The function is built on first use, so an observer can be set whatever the order in which other
// files' globals start. It is empty until then.
std::function<void(const std::string&)>& observer() {
    static std::function<void(const std::string&)> each;
    return each;
}

void warn(const std::string& message) {
    std::fprintf(stderr, "carewynd: %s\n", message.c_str());
}

std::string whyUnreadable(engine::StoredFile::Status status) {
    return status == engine::StoredFile::Status::TooLarge
               ? "it is larger than " + std::to_string(kRecordMaxBytes) + " bytes"
               : "it cannot be read";
}

}  // namespace

// Steps outside the range are clamped: 7 gives 1.0 and -1 gives 0. If kLoudestStep grows, this
// table must grow too, as missing entries would be filled with zero, which is silence.
float levelOfStep(int step) {
    static constexpr std::array<float, kLoudestStep + 1> kLevels = {0.0f, 0.1f, 0.3f, 0.6f, 1.0f};
    return kLevels[static_cast<std::size_t>(std::clamp(step, 0, kLoudestStep))];
}

// Only takes the file over; load() must follow to read it. A new file may give its own warning
// about failed saves.
void PlayerStore::keepIn(std::unique_ptr<engine::StoredFile> file) {
    file_ = std::move(file);
    warnedUnwritable_ = false;
}

// Starts from the defaults, and parseRecord leaves them alone when it fails, so a bad file needs
// no clean-up. A status that is neither Read nor bad keeps the defaults without a warning.
void PlayerStore::load() {
    record_ = PlayerRecord{};
    if (file_) {
        std::string text, why;
        const auto status = file_->read(kRecordMaxBytes, text);
        bool bad = status == engine::StoredFile::Status::TooLarge ||
                   status == engine::StoredFile::Status::Unreadable;
        if (bad) {
            why = whyUnreadable(status);
        } else if (status == engine::StoredFile::Status::Read) {
            bad = !parseRecord(text, record_, why);
        }
        if (bad) {
            std::string asideWhy;
            // Set aside before the game goes on, because the next change saves a new record
            // through the same file.
            const bool aside = file_->setAside(asideWhy);
            warn("the settings file " + file_->where() + " is not usable (" + why +
                 "); the game starts with the default settings" +
                 (aside ? " and keeps the old file as " + file_->where() + ".bad"
                        : " (it could not be kept aside: " + asideWhy + ")"));
        }
    }
    applySound();
}

void PlayerStore::setSoundSteps(int musicStep, int voiceStep) {
    record_.musicStep = std::clamp(musicStep, 0, kLoudestStep);
    record_.voiceStep = std::clamp(voiceStep, 0, kLoudestStep);
    applySound();
    save();
}

// An empty name, which procedureOfLevel gives for an unknown level, is ignored. The event is noted
// each time, but the file is written only when the sticker is new.
void PlayerStore::giveSticker(const std::string& procedure) {
    if (procedure.empty()) {
        return;
    }
    notePlayerEvent("sticker " + procedure);
    if (record_.stickers.insert(procedure).second) {
        save();
    }
}

void PlayerStore::clearStickers() {
    record_.stickers.clear();
    save();
}

void PlayerStore::save() {
    std::string why;
    // The order counts: without a file nothing is tried, and with one the write is tried on each
    // save, even after a warning. Only the message is limited to once per file, so saving resumes
    // if the folder becomes writable.
    if (!file_ || file_->write(formatRecord(record_), why) || warnedUnwritable_) {
        return;
    }
    warnedUnwritable_ = true;
    warn("the settings cannot be saved (" + why + "); the game plays on and forgets them " +
         "when it ends; make the folder writable to keep them");
}

// load() calls this even without a file, so the default levels reach the audio engine too.
void PlayerStore::applySound() {
    engine::audio().setMusicFile(kMenuMusic);
    engine::audio().setPlayerLevels(levelOfStep(record_.musicStep), levelOfStep(record_.voiceStep));
    notePlayerEvent("settings music=" + std::to_string(record_.musicStep) +
                    " voice=" + std::to_string(record_.voiceStep));
}

PlayerStore& playerStore() {
    static PlayerStore store;
    return store;
}

void setPlayerEventObserver(std::function<void(const std::string& line)> each) {
    observer() = std::move(each);
}

void notePlayerEvent(const std::string& line) {
    // Without an observer the line is dropped.
    if (observer()) {
        observer()(line);
    }
}

}  // namespace carewynd
