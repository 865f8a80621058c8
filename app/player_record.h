// What a child's parents set and what the child earned, kept between runs: the two sound
// levels and the stickers of the procedures finished. Read and written as a short text.
#pragma once

#include <set>
#include <string>

namespace carewynd {

// Sound levels go in five steps, 0 (off) to 4 (as the game plays it).
inline constexpr int kLoudestStep = 4;

struct PlayerRecord {
    int musicStep = kLoudestStep;
    int voiceStep = kLoudestStep;  // voices and effects
    // Procedure names ("laser", "eye", "braces", "laparoscopy"), each finished at least once.
    std::set<std::string> stickers;

    bool operator==(const PlayerRecord&) const = default;
};

// Longer files are not read at all: a record is a few dozen bytes.
inline constexpr std::size_t kRecordMaxBytes = 4096;

// The record as the file holds it: "carewynd-record 1", then "music N", "voice N" and
// "stickers NAME...", one a line.
std::string formatRecord(const PlayerRecord& record);
// False with the reason in `why` for anything formatRecord could not have written (a
// newer version's file included); `record` is then unchanged.
bool parseRecord(const std::string& text, PlayerRecord& record, std::string& why);

// The procedures that give a sticker, in the selection's order of `whichLevel` (1 to 4);
// empty for any other number.
std::string procedureOfLevel(int level);

}  // namespace carewynd
