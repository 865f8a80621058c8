// Property-list parsing: a hand-written reader for the handful of elements the format has.
// Every loop moves forward or fails, and nesting is bounded, so no input can hang it.
#include "engine/particles/plist.h"

#include <charconv>

#include "engine/base/decimal_text.h"
#include "engine/particles/base64.h"

namespace engine {
namespace {

// The ASCII whitespace that XML recognises. Form feed and vertical tab are left out, and
// firstBadByte rejects them anyway.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Returns a view into the same characters, so the source string has to outlive the result. Text
// that is all whitespace comes back empty.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// A finite decimal number; a leading '+' is allowed, surrounding whitespace is not.
std::optional<double> parseReal(std::string_view s) {
    // The sign is removed by hand so that "+1.5" reaches parseDecimal as "1.5".
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    return parseDecimal(s);
}

// Accepts base 10 only and needs the whole text to be the number. std::from_chars does not take a
// leading '+', hence the strip first.
std::optional<std::int64_t> parseInteger(std::string_view s) {
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops quietly at the first character it cannot use: "12px" gives 12 with `end` at
    // the 'p', so the end check is what rejects it. A value beyond 64 bits comes back through
    // `ec`.
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

// Appends one code point as one to four bytes. The caller must already have excluded surrogates
// and values above 0x10FFFF, as entity() does; nothing is checked here.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For example 0x20AC: the top 4 bits give 0xE2, the middle 6 give 0x82 and the low 6 give
        // 0xAC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Offset of the first byte that is not well-formed UTF-8 or is a control character XML
// forbids, or npos when the whole text is fine.
std::size_t firstBadByte(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                return i;
            }
            ++i;
            continue;
        }
        int extra = 0;
        std::uint32_t cp = 0;
        // The high bits of the lead byte tell how many continuation bytes follow, and the rest
        // start the code point. A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and up
        // matches no pattern and is bad.
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07u;
        } else {
            return i;
        }
        // i + extra is the index of the sequence's last byte, so this catches a character cut off
        // by the end of the text before the loop below reads past it.
        if (i + static_cast<std::size_t>(extra) >= s.size()) {
            return i;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                return i;
            }
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // The smallest code point that needs each length, indexed by `extra`. It rejects overlong
        // forms: 0xC0 0xAF decodes to 0x2F, which is under 0x80 and should have been one byte.
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return i;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return std::string_view::npos;
}

// `name` is a view into the parsed text, not a copy. Attributes leave no trace here.
struct Tag {
    std::string_view name;
    bool closing = false;      // </name>
    bool selfClosing = false;  // <name/>
};

// A recursive-descent reader with one cursor, pos_, that each method moves past what it has read.
// Methods returning bool give false on failure, and callers pass that straight up to run().
// Containers recurse from value() to entries() and back to value().
class Parser {
  public:
    explicit Parser(std::string_view in) : in_(in) {}

    PlistResult run() {
        PlistResult result;
        // Checking the whole text first lets the methods below copy bytes into strings without
        // looking at the encoding again.
        if (const std::size_t bad = firstBadByte(in_); bad != std::string_view::npos) {
            result.error =
                "not UTF-8 text or a forbidden control character at byte " + std::to_string(bad);
            return result;
        }
        // A byte order mark is valid UTF-8 but not an element, so it is stepped over. pos_ still
        // counts from the true start, which keeps the offsets in errors right.
        if (in_.substr(0, 3) == "\xEF\xBB\xBF") {
            pos_ = 3;
        }
        // The root is filled in place, so after an error it may hold the part read before the
        // failure.
        if (!document(result.root)) {
            result.error = error_.empty() ? "malformed property list" : error_;
        }
        return result;
    }

  private:
    // Keeps the first message only, since that is the one nearest the cause. It returns false in
    // every case so that callers can write `return fail(...)` or `ok || fail(...)`.
    bool fail(const std::string& what) {
        if (error_.empty()) {
            error_ = what + " at byte " + std::to_string(pos_);
        }
        return false;
    }

    // Relies on pos_ never exceeding the text's size, as substr throws beyond it. At the very end
    // it compares with an empty view and gives false.
    bool startsWith(std::string_view s) const { return in_.substr(pos_, s.size()) == s; }

    // On failure pos_ stays at the opening mark, so the error names where the unclosed piece began
    // and not the end of the file.
    bool skipPast(std::string_view terminator, const char* what) {
        const std::size_t end = in_.find(terminator, pos_);
        if (end == std::string_view::npos) {
            return fail(std::string("unterminated ") + what);
        }
        pos_ = end + terminator.size();
        return true;
    }

    void skipSpace() {
        while (pos_ < in_.size() && isSpace(in_[pos_])) {
            ++pos_;
        }
    }

    // The declaration may carry an internal subset in brackets, with quoted literals.
    bool skipDoctype() {
        int brackets = 0;
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            // A quoted literal is jumped over whole, so a '>' or bracket inside it does not count.
            // In <!DOCTYPE plist [<!ENTITY a "x>y">]> the quoted '>' is skipped, the next is
            // inside the brackets, and the last one ends the declaration.
            if (c == '"' || c == '\'') {
                const std::size_t end = in_.find(c, pos_);
                if (end == std::string_view::npos) {
                    break;
                }
                pos_ = end + 1;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                return true;
            }
        }
        return fail("unterminated document type declaration");
    }

    // Whitespace, comments, processing instructions and the document type.
    bool skipMisc() {
        // These pieces may follow one another in any order, so it loops until something else comes
        // up. The end of the text also counts as success; the next readTag reports it if an
        // element was needed.
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                if (!skipPast("-->", "comment")) {
                    return false;
                }
            } else if (startsWith("<?")) {
                if (!skipPast("?>", "processing instruction")) {
                    return false;
                }
            } else if (startsWith("<!DOCTYPE")) {
                if (!skipDoctype()) {
                    return false;
                }
            } else {
                return true;
            }
        }
    }

    static bool isNameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.' || c == ':';
    }

    // Reads one tag; attributes are skipped (the format gives them no meaning here).
    bool readTag(Tag& tag) {
        if (pos_ >= in_.size() || in_[pos_] != '<') {
            return fail(pos_ >= in_.size() ? "unexpected end of file" : "expected an element");
        }
        ++pos_;
        tag = {};
        if (pos_ < in_.size() && in_[pos_] == '/') {
            tag.closing = true;
            ++pos_;
        }
        const std::size_t nameStart = pos_;
        while (pos_ < in_.size() && isNameChar(in_[pos_])) {
            ++pos_;
        }
        tag.name = in_.substr(nameStart, pos_ - nameStart);
        // Markup that skipMisc does not know, such as a CDATA section between elements, ends up
        // here too, because '!' is not a name character.
        if (tag.name.empty()) {
            return fail("element without a name");
        }
        for (;;) {
            skipSpace();
            if (pos_ >= in_.size()) {
                return fail("unterminated tag");
            }
            const char c = in_[pos_];
            if (c == '>') {
                ++pos_;
                return true;
            }
            // Only an opening tag may close itself; </dict/> falls through to the failure below.
            if (c == '/' && !tag.closing && startsWith("/>")) {
                pos_ += 2;
                tag.selfClosing = true;
                return true;
            }
            // skipAttribute records no message of its own, so it is given here. A closing tag may
            // hold nothing but whitespace after its name.
            if (tag.closing || !skipAttribute()) {
                return fail("malformed tag");
            }
        }
    }

    // Expects pos_ at the attribute's name and needs the full form name="value", with either kind
    // of quote. After a failure pos_ may have moved part of the way.
    bool skipAttribute() {
        const std::size_t nameStart = pos_;
        while (pos_ < in_.size() && isNameChar(in_[pos_])) {
            ++pos_;
        }
        if (pos_ == nameStart) {
            return false;
        }
        skipSpace();
        if (pos_ >= in_.size() || in_[pos_] != '=') {
            return false;
        }
        ++pos_;
        skipSpace();
        if (pos_ >= in_.size() || (in_[pos_] != '"' && in_[pos_] != '\'')) {
            return false;
        }
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside. Refusing '<' follows XML and also stops a missing quote from swallowing the tags
        // up to the next one.
        const std::size_t end = in_.find(in_[pos_], pos_ + 1);
        if (end == std::string_view::npos ||
            in_.substr(pos_, end - pos_).find('<') != std::string_view::npos) {
            return false;
        }
        pos_ = end + 1;
        return true;
    }

    // Called with pos_ on the '&'. It appends the decoded character and moves past the ';' on
    // success; on failure pos_ stays on the '&', which is the place the error names.
    bool entity(std::string& out) {
        const std::size_t semi = in_.find(';', pos_);
        // The longest entity is a numeric one: "&#x10FFFF;".
        if (semi == std::string_view::npos || semi - pos_ > 10) {
            return fail("unterminated entity");
        }
        const std::string_view name = in_.substr(pos_ + 1, semi - pos_ - 1);
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [n, c] : kNamed) {
            if (name == n) {
                out += c;
                pos_ = semi + 1;
                return true;
            }
        }
        // The length test also guards the read of name[1] below. Entities declared in a document
        // type are unknown here, because skipDoctype does not store them.
        if (name.size() < 2 || name[0] != '#') {
            return fail("unknown entity");
        }
        // Only a lower-case x marks hexadecimal, as XML has it. "&#X41;" is read as decimal "X41"
        // and rejected below.
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        std::uint32_t cp = 0;
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
        if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size() ||
            cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return fail("bad character reference");
        }
        appendUtf8(out, cp);
        pos_ = semi + 1;
        return true;
    }

    // Character data up to and including the closing tag </name>.
    bool text(std::string_view name, std::string& out) {
        for (;;) {
            if (pos_ >= in_.size()) {
                return fail("unexpected end of file inside <" + std::string(name) + ">");
            }
            const char c = in_[pos_];
            if (c == '&') {
                if (!entity(out)) {
                    return false;
                }
            } else if (c != '<') {
                out += c;
                ++pos_;
            } else if (startsWith("<![CDATA[")) {
                // Steps over the nine characters of "<![CDATA[". What follows is copied as it
                // stands, so an "&amp;" inside the section stays five characters.
                pos_ += 9;
                const std::size_t end = in_.find("]]>", pos_);
                if (end == std::string_view::npos) {
                    return fail("unterminated character data section");
                }
                out.append(in_.substr(pos_, end - pos_));
                pos_ = end + 3;
            } else if (startsWith("<!--")) {
                if (!skipPast("-->", "comment")) {
                    return false;
                }
            } else {
                // Scalar elements hold no child elements, so any tag but the matching end tag is
                // an error. Comments do not split the text: a<!-- x -->b gives "ab".
                Tag tag;
                if (!readTag(tag)) {
                    return false;
                }
                if (!tag.closing || tag.name != name) {
                    return fail("expected </" + std::string(name) + ">");
                }
                return true;
            }
        }
    }

    // A self-closing element has no end tag to look for, so <string/> succeeds with `out` left
    // empty.
    bool scalarText(const Tag& tag, std::string& out) {
        return tag.selfClosing || text(tag.name, out);
    }

    // Reads one element with all its contents into `v`, which is expected to be newly made.
    // `depth` is 1 for the root, and the limit on it is what bounds the recursion and so the call
    // stack.
    bool value(PlistValue& v, int depth) {
        if (depth > kPlistMaxDepth) {
            return fail("nested too deeply");
        }
        if (!skipMisc()) {
            return false;
        }
        Tag tag;
        if (!readTag(tag)) {
            return false;
        }
        if (tag.closing) {
            return fail("unexpected </" + std::string(tag.name) + ">");
        }
        const std::string_view n = tag.name;
        if (n == "dict") {
            v.kind = PlistValue::Kind::Dict;
            return tag.selfClosing || entries(v, depth, "dict", true);
        }
        if (n == "array") {
            v.kind = PlistValue::Kind::Array;
            return tag.selfClosing || entries(v, depth, "array", false);
        }
        if (n == "key") {
            return fail("<key> outside a dict");
        }
        const std::optional<PlistValue::Kind> kind = scalarKind(n);
        if (!kind) {
            return fail("unknown element <" + std::string(n) + ">");
        }
        // Scalars share one path: collect the text first, then convert it by kind. A conversion
        // that fails stores zero and ends the parse.
        v.kind = *kind;
        std::string inner;
        if (!scalarText(tag, inner)) {
            return false;
        }
        switch (*kind) {
            case PlistValue::Kind::Boolean:
                // Both element names map to the Boolean kind, so the name itself carries the
                // value. <true></true> is accepted like <true/>, with nothing but whitespace
                // inside.
                v.boolean = n == "true";
                return trim(inner).empty() || fail("text inside <" + std::string(n) + ">");
            case PlistValue::Kind::Real: {
                const auto r = parseReal(trim(inner));
                v.real = r.value_or(0);
                return r.has_value() || fail("not a finite real number");
            }
            case PlistValue::Kind::Integer: {
                const auto i = parseInteger(trim(inner));
                v.integer = i.value_or(0);
                return i.has_value() || fail("not a 64-bit integer");
            }
            case PlistValue::Kind::Data: {
                auto bytes = decodeBase64(inner);
                if (!bytes) {
                    return fail("bad base64 data");
                }
                v.data = std::move(*bytes);
                return true;
            }
            // Strings and dates keep their text untrimmed, and a date is not checked or converted.
            default:
                v.text = std::move(inner);
                return true;
        }
    }

    // Names are matched with case. Dict and array are absent because value() deals with them
    // before asking.
    static std::optional<PlistValue::Kind> scalarKind(std::string_view name) {
        static constexpr std::pair<std::string_view, PlistValue::Kind> kKinds[] = {
            {"string", PlistValue::Kind::String}, {"date", PlistValue::Kind::Date},
            {"true", PlistValue::Kind::Boolean},  {"false", PlistValue::Kind::Boolean},
            {"real", PlistValue::Kind::Real},     {"integer", PlistValue::Kind::Integer},
            {"data", PlistValue::Kind::Data}};
        for (const auto& [n, k] : kKinds) {
            if (n == name) {
                return k;
            }
        }
        return std::nullopt;
    }

    // Skips to the next tag; sets `ended` when it is </name>, which is then consumed.
    bool atEnd(std::string_view name, bool& ended) {
        // The return value tells only whether reading went well; `ended` tells whether the
        // container is finished. When it is not, pos_ stays at the next item for the caller to
        // read.
        ended = false;
        if (!skipMisc()) {
            return false;
        }
        if (!startsWith("</")) {
            return true;
        }
        Tag tag;
        if (!readTag(tag)) {
            return false;
        }
        if (tag.name != name) {
            return fail("expected </" + std::string(name) + ">");
        }
        ended = true;
        return true;
    }

    // A dict's key, which must be followed by its value.
    bool key(PlistValue& v) {
        Tag tag;
        if (!readTag(tag)) {
            return false;
        }
        if (tag.closing || tag.name != "key") {
            return fail("expected <key> in a dict");
        }
        std::string key;
        // Whitespace and comments are skipped so that the test below sees the next tag. Without
        // it, a missing value would be noticed only when the space before </dict> was gone.
        if (!scalarText(tag, key) || !skipMisc()) {
            return false;
        }
        if (startsWith("</")) {
            return fail("key \"" + key + "\" without a value");
        }
        // The key goes in before its value, so `keys` is one longer than `items` until entries()
        // appends the item. That pairing by index is what find() depends on. Duplicates are kept.
        v.keys.push_back(std::move(key));
        return true;
    }

    // The contents of a dict (key, value pairs) or an array (values) up to its end tag.
    bool entries(PlistValue& v, int depth, std::string_view name, bool keyed) {
        for (;;) {
            bool ended = false;
            if (!atEnd(name, ended)) {
                return false;
            }
            if (ended) {
                return true;
            }
            if (keyed && !key(v)) {
                return false;
            }
            v.items.emplace_back();
            // The item is filled in place. The reference stays good during the recursion because
            // this level appends to its `items` only after value() has returned.
            if (!value(v.items.back(), depth + 1)) {
                return false;
            }
        }
    }

    // <plist> around one value; a bare value without the wrapper is accepted too.
    bool document(PlistValue& root) {
        if (!skipMisc()) {
            return false;
        }
        const std::size_t start = pos_;
        Tag tag;
        if (!readTag(tag)) {
            return false;
        }
        // A stray </plist> does not count as a wrapper; it is reread below and refused by value().
        const bool wrapped = !tag.closing && tag.name == "plist";
        if (wrapped && tag.selfClosing) {
            return fail("empty property list");
        }
        if (!wrapped) {
            // The tag just read was the value itself, so go back and let value() read it again.
            pos_ = start;
        }
        if (!value(root, 1)) {
            return false;
        }
        if (wrapped) {
            bool ended = false;
            if (!atEnd("plist", ended)) {
                return false;
            }
            // The wrapper holds exactly one value. An empty <plist></plist> has failed already, as
            // value() meets the closing tag.
            if (!ended) {
                return fail("more than one value in the property list");
            }
        }
        if (!skipMisc()) {
            return false;
        }
        return pos_ == in_.size() || fail("text after the end of the property list");
    }

    // A view of the caller's text, which must outlive the parser and its tags.
    std::string_view in_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

// Searches from the back, so the last of several equal keys wins. The pointer leads into `items`
// and is good only while this value lives and its `items` are not changed. Null means no such key,
// or not a dict.
const PlistValue* PlistValue::find(std::string_view key) const {
    if (kind != Kind::Dict) {
        return nullptr;
    }
    for (std::size_t i = keys.size(); i-- > 0;) {
        if (keys[i] == key) {
            return &items[i];
        }
    }
    return nullptr;
}

// Lets a caller read a number however the file spelled it: <string> 12.5 </string> gives 12.5 and
// <true/> gives 1. Integers beyond 2^53 may be rounded in the conversion to double. Text that is
// no number gives nothing, as do the kinds not listed.
std::optional<double> PlistValue::number() const {
    switch (kind) {
        case Kind::Real:
            return real;
        case Kind::Integer:
            return static_cast<double>(integer);
        case Kind::Boolean:
            return boolean ? 1.0 : 0.0;
        case Kind::String:
            return parseReal(trim(text));
        default:
            return std::nullopt;
    }
}

// Makes a new Parser for each text, because run() does not reset the cursor or the error.
PlistResult parsePlist(std::string_view xml) {
    return Parser(xml).run();
}

}  // namespace engine
