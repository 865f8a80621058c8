// The kept record reads back as written, and anything else is refused whole with a reason.
#include "app/player_record.h"

#include <gtest/gtest.h>

namespace {

using carewynd::PlayerRecord;

TEST(PlayerRecord, ReadsBackWhatItWroteAndStartsAtFullSoundWithNoStickers) {
    PlayerRecord fresh;
    EXPECT_EQ(fresh.musicStep, 4);
    EXPECT_EQ(fresh.voiceStep, 4);
    EXPECT_TRUE(fresh.stickers.empty());

    PlayerRecord record;
    // Both steps differ from the default of 4, so a parser that skipped a line would leave 4 in
    // `read` and fail the comparison below.
    record.musicStep = 0;
    record.voiceStep = 2;
    record.stickers = {"laser", "braces"};
    PlayerRecord read;
    std::string why;
    ASSERT_TRUE(carewynd::parseRecord(carewynd::formatRecord(record), read, why)) << why;
    EXPECT_EQ(read, record);
}

TEST(PlayerRecord, RefusesCorruptTruncatedWronglyTypedAndNewerFilesAndKeepsTheRecord) {
    // Each text is a C string, so it ends at its first zero byte: the PNG case reaches the parser
    // as eight bytes. The values 5 and -1 sit just outside the two ends of the allowed steps.
    const struct {
        const char* text;
        const char* reason;  // a word of the reason given
    } cases[] = {
        {"", "empty"},
        {"\x89PNG\r\n\x1a\n\0\0", "start"},
        {"carewynd-record", "start"},  // cut off in the first line
        {"carewynd-record 2\nmusic 1\n", "version 2"},
        {"carewynd-record one\n", "start"},
        {"carewynd-record 1\nmusic loud\n", "line 2"},
        {"carewynd-record 1\nmusic 5\n", "0 to 4"},
        {"carewynd-record 1\nvoice -1\n", "0 to 4"},
        {"carewynd-record 1\nvoice 2 3\n", "once"},
        {"carewynd-record 1\nmusic 1\nmusic 2\n", "once"},
        {"carewynd-record 1\nstickers laser teeth\n", "teeth"},
        {"carewynd-record 1\ncolour blue\n", "colour"},
    };
    for (const auto& c : cases) {
        PlayerRecord record;
        // A step other than the default 4 makes a refusal that resets the record show up as a
        // change from `before`.
        record.musicStep = 1;
        const PlayerRecord before = record;
        std::string why;
        EXPECT_FALSE(carewynd::parseRecord(c.text, record, why)) << c.text;
        // Matching a fragment leaves the rest of the message free to be reworded.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << ": " << why;
        EXPECT_EQ(record, before) << c.text;
    }
}

}  // namespace
