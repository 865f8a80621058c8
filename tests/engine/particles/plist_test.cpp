/*
 * Feeds property list text to the parser and checks the value tree or the error that comes back.
 * Well-formed samples cover the kinds of value, the prolog, repeated keys and reading numbers from
 * other kinds. A table of malformed inputs must each be refused with an error that gives a byte
 * position. The last tests go beyond fixed samples, with extreme nesting, each truncation of a
 * real effect file and random damage to it. Parsing reports failure through its result, so a test
 * checks ok before it reads the tree.
 */
#include "engine/particles/plist.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/random.h"

namespace {

using engine::parsePlist;
using engine::PlistValue;
using Kind = engine::PlistValue::Kind;

// Reads in binary mode so that no line ending is translated. A file that cannot be opened gives an
// empty string, which the parser refuses.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kFireFile = std::string(CAREWYND_TESTDATA) + "/particles/fire.plist";

TEST(Plist, ReadsEveryKindOfValueThroughTheUsualProlog) {
    // The quoted entity in the DOCTYPE contains a '>' that must not end the declaration early. The
    // base64 text is split over two lines, so whitespace inside it has to be skipped, and the real
    // has blanks around its digits.
    const auto result = parsePlist(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://example.invalid/x.dtd" [
  <!ENTITY ignored "a > b">
]>
<!-- saved by hand -->
<plist version='1.0'>
<dict>
    <key>name</key>  <string>a &lt;b&gt; &amp; &quot;c&quot; &apos;d&apos; &#233;&#x1F600;</string>
    <key>cdata</key> <string><![CDATA[<raw> & stuff]]></string>
    <key>empty</key> <string/>
    <key>real</key>  <real> -1.5e2 </real>
    <key>int</key>   <integer>-42</integer>
    <key>yes</key>   <true/>
    <key>no</key>    <false></false>
    <key>blob</key>  <data>
        aGVs
        bG8=
    </data>
    <key>when</key>  <date>2014-01-01T00:00:00Z</date>
    <key>list</key>
    <array>
        <integer>1</integer>
        <array><string>nested</string></array>
        <dict/>
    </array>
</dict>
</plist>
)");
    // Stops here on failure, because the lookups below dereference the result of find, which is
    // null for an absent key.
    ASSERT_TRUE(result.ok()) << result.error;
    const PlistValue& root = result.root;
    ASSERT_EQ(root.kind, Kind::Dict);
    // Character references come out as UTF-8: 233 is the two bytes C3 A9, and hexadecimal 1F600 is
    // the four bytes F0 9F 98 80.
    EXPECT_EQ(root.find("name")->text, "a <b> & \"c\" 'd' \xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(root.find("cdata")->text, "<raw> & stuff");
    EXPECT_EQ(root.find("empty")->text, "");
    EXPECT_EQ(root.find("real")->real, -150.0);
    EXPECT_EQ(root.find("int")->integer, -42);
    EXPECT_TRUE(root.find("yes")->boolean);
    EXPECT_EQ(root.find("no")->kind, Kind::Boolean);
    EXPECT_FALSE(root.find("no")->boolean);
    EXPECT_EQ(std::string(root.find("blob")->data.begin(), root.find("blob")->data.end()), "hello");
    EXPECT_EQ(root.find("when")->kind, Kind::Date);
    const PlistValue& list = *root.find("list");
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[1].items[0].text, "nested");
    EXPECT_EQ(list.items[2].kind, Kind::Dict);
    EXPECT_EQ(root.find("missing"), nullptr);
    // Looking up a key in an array is allowed and gives null, the same as a missing key in a
    // dictionary.
    EXPECT_EQ(list.find("anything"), nullptr);
}

TEST(Plist, LaterRepeatedKeyWinsAndNumbersReadFromAnyNumericKind) {
    const auto result = parsePlist(
        "<plist><dict><key>a</key><real>1</real><key>a</key><integer>7</integer>"
        "<key>s</key><string> 2.5 </string><key>t</key><true/><key>w</key><string>x</string>"
        "<key>l</key><array/></dict></plist>");
    ASSERT_TRUE(result.ok()) << result.error;
    // The key a appears first as the real 1 and then as the integer 7; the later one replaces the
    // earlier.
    EXPECT_EQ(result.root.find("a")->number(), 7.0);
    EXPECT_EQ(result.root.find("s")->number(), 2.5);
    EXPECT_EQ(result.root.find("t")->number(), 1.0);
    // Text that is no number and containers give an empty optional, so a caller can tell them from
    // a real 0.
    EXPECT_EQ(result.root.find("w")->number(), std::nullopt);
    EXPECT_EQ(result.root.find("l")->number(), std::nullopt);
}

TEST(Plist, ABareValueWithoutThePlistWrapperIsAccepted) {
    // White space around the value is accepted as well.
    const auto result = parsePlist("  <dict><key>k</key><string>v</string></dict>\n");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.root.find("k")->text, "v");
}

// One input that must be refused. The field what becomes part of the test name, so it may hold
// only letters, digits and underscores and must be unique in the table.
struct Malformed {
    const char* what;
    // A std::string and not a C string, because one input contains a NUL byte in the middle.
    std::string text;
};

class PlistRejects : public testing::TestWithParam<Malformed> {};

TEST_P(PlistRejects, WithAnErrorThatSaysWhere) {
    const auto result = parsePlist(GetParam().text);
    EXPECT_FALSE(result.ok());
    // Looks only for the word that introduces the position, so the rest of the message can change
    // freely.
    EXPECT_NE(result.error.find("byte"), std::string::npos) << result.error;
}

// The NUL case passes its length because a plain literal would end at the NUL: 15 bytes of opening
// tags, 3 of text and 17 of closing tags make 35. The bytes C0 AF are an overlong form of '/', and
// ED A0 80 would encode the surrogate D800. The huge real exceeds the range of a double, about
// 1.8e308, and the huge integer that of 64 bits. The lambda at the end names each case after its
// what field.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PlistRejects,
    testing::Values(
        Malformed{"empty", ""}, Malformed{"only_whitespace", " \n\t "},
        Malformed{"only_a_prolog", "<?xml version=\"1.0\"?>"}, Malformed{"empty_plist", "<plist/>"},
        Malformed{"plist_without_value", "<plist></plist>"},
        Malformed{"truncated_in_a_dict", "<plist><dict><key>a</key><real>1</real>"},
        Malformed{"truncated_in_a_tag", "<plist><dict><key>a</key><rea"},
        Malformed{"truncated_in_text", "<plist><string>abc"},
        Malformed{"key_without_value", "<plist><dict><key>a</key></dict></plist>"},
        Malformed{"value_without_key", "<plist><dict><string>x</string></dict></plist>"},
        Malformed{"key_outside_dict", "<plist><key>a</key></plist>"},
        Malformed{"crossed_nesting", "<plist><dict><array></dict></array></plist>"},
        Malformed{"wrong_end_tag", "<plist><string>x</real></plist>"},
        // End tags that match only in part: a prefix, a longer name, another case, the
        // same length and first letter, and each kind of element that can be closed.
        Malformed{"end_tag_cut_short", "<plist><array></arr></plist>"},
        Malformed{"end_tag_run_on", "<plist><dict></dictionary></plist>"},
        Malformed{"end_tag_in_capitals", "<plist><dict></DICT></plist>"},
        Malformed{"end_tag_alike_in_length", "<plist><data>AA==</date></plist>"},
        Malformed{"key_closed_as_string", "<plist><dict><key>a</string><true/></dict></plist>"},
        Malformed{"plist_closed_as_dict", "<plist><true/></dict>"},
        Malformed{"array_closed_as_dict", "<plist><dict><key>a</key><array></dict></plist>"},
        Malformed{"element_inside_text", "<plist><string>a<b/>c</string></plist>"},
        Malformed{"unknown_element", "<plist><thing/></plist>"},
        Malformed{"two_values", "<plist><true/><false/></plist>"},
        Malformed{"text_after_the_end", "<plist><true/></plist>junk"},
        Malformed{"plain_garbage", "hello world"}, Malformed{"binary_garbage", "bplist00\x01"},
        Malformed{"embedded_NUL", std::string("<plist><string>a\0b</string></plist>", 35)},
        Malformed{"invalid_UTF_8", "<plist><string>\xFF\xFE</string></plist>"},
        Malformed{"overlong_UTF_8", "<plist><string>\xC0\xAF</string></plist>"},
        Malformed{"UTF_8_surrogate", "<plist><string>\xED\xA0\x80</string></plist>"},
        Malformed{"cut_UTF_8_sequence", "<plist><string>\xE2\x82"},
        Malformed{"Latin_1_text", "<plist><string>caf\xE9</string></plist>"},
        Malformed{"unknown_entity", "<plist><string>&nbsp;</string></plist>"},
        Malformed{"unterminated_entity", "<plist><string>&amp</string></plist>"},
        Malformed{"NUL_character_reference", "<plist><string>&#0;</string></plist>"},
        Malformed{"surrogate_reference", "<plist><string>&#xD800;</string></plist>"},
        Malformed{"reference_past_Unicode", "<plist><string>&#x110000;</string></plist>"},
        Malformed{"huge_real", "<plist><real>1e999</real></plist>"},
        Malformed{"not_a_number", "<plist><real>nan</real></plist>"},
        Malformed{"infinity", "<plist><real>inf</real></plist>"},
        Malformed{"real_with_junk", "<plist><real>1.5px</real></plist>"},
        Malformed{"empty_real", "<plist><real/></plist>"},
        Malformed{"huge_integer", "<plist><integer>99999999999999999999</integer></plist>"},
        Malformed{"fractional_integer", "<plist><integer>1.5</integer></plist>"},
        Malformed{"text_in_a_boolean", "<plist><true>yes</true></plist>"},
        Malformed{"bad_base64_data", "<plist><data>ab$d</data></plist>"},
        Malformed{"unterminated_comment", "<plist><!-- <true/></plist>"},
        Malformed{"unterminated_doctype", "<!DOCTYPE plist [ <plist><true/></plist>"},
        Malformed{"unterminated_CDATA", "<plist><string><![CDATA[abc</string></plist>"},
        Malformed{"bad_attribute", "<plist version=1.0><true/></plist>"},
        Malformed{"attribute_on_end_tag", "<plist><string>x</string a='1'></plist>"}),
    [](const testing::TestParamInfo<Malformed>& param) { return std::string(param.param.what); });

TEST(Plist, NestingIsLimitedSoDeepInputNeitherRecursesFarNorCrashes) {
    // Builds the given number of arrays inside one another within a single plist element,
    // correctly closed, so depth is the only reason to refuse the text.
    auto nested = [](int depth) {
        std::string s = "<plist>";
        for (int i = 0; i < depth; ++i) {
            s += "<array>";
        }
        for (int i = 0; i < depth; ++i) {
            s += "</array>";
        }
        return s + "</plist>";
    };
    // The limit itself is still accepted and one more is not, which pins the boundary; the plist
    // wrapper does not count towards it.
    EXPECT_TRUE(parsePlist(nested(engine::kPlistMaxDepth)).ok());
    const auto tooDeep = parsePlist(nested(engine::kPlistMaxDepth + 1));
    EXPECT_FALSE(tooDeep.ok());
    EXPECT_NE(tooDeep.error.find("nested too deeply"), std::string::npos);
    // About 15 MB of tags. A parser that recursed once per array without a limit could exhaust the
    // stack here.
    EXPECT_FALSE(parsePlist(nested(1'000'000)).ok());
}

TEST(Plist, EveryTruncationOfAnEditorFileIsAnError) {
    const std::string file = readFile(kFireFile);
    ASSERT_TRUE(parsePlist(file).ok());
    // The 8 is the length of the closing tag. Anything after that tag is left out, since a cut
    // there would still leave a complete document.
    const std::size_t end = file.rfind("</plist>") + 8;
    for (std::size_t n = 0; n < end; ++n) {
        // The longest prefix tried lacks only the final '>'. A string view avoids copying the file
        // for each length.
        ASSERT_FALSE(parsePlist(std::string_view(file).substr(0, n)).ok()) << "length " << n;
    }
}

TEST(Plist, RandomlyDamagedEditorFilesNeverCrash) {
    const std::string file = readFile(kFireFile);
    // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    engine::Random random(2024);
    static constexpr char kNasty[] = {'<', '>', '/', '&', ';',  '"',
                                      '!', '[', ']', '-', '\0', '\xFF'};
    int rejected = 0;
    for (int round = 0; round < 2000; ++round) {
        // Each round damages a fresh copy, so edits do not pile up from one round to the next.
        std::string damaged = file;
        const int edits = random.rangeInclusive(1, 4);
        for (int e = 0; e < edits; ++e) {
            const auto at = static_cast<std::size_t>(
                random.rangeInclusive(0, static_cast<int>(damaged.size()) - 1));
            // Half of the edits write a byte that matters to markup or encoding, the others a
            // random byte. The array has no terminating NUL of its own, so sizeof gives its 12
            // elements and the index runs from 0 to 11.
            damaged[at] = random.nextFloat() < 0.5f
                              ? kNasty[random.rangeInclusive(0, sizeof kNasty - 1)]
                              : static_cast<char>(random.nextU32());
        }
        // Either outcome is fine for a single round; getting through the loop is what shows that
        // damaged input does not crash the parser.
        rejected += parsePlist(damaged).ok() ? 0 : 1;
    }
    // Most damage lands in markup and is caught; the rest changes a value's text.
    EXPECT_GT(rejected, 1000);
}

}  // namespace
