// Sentences from voice-over file names, and the few words the synthesiser misreads.
#include "tools/assetgen/sound/voice_text.h"

#include <array>
#include <cctype>
#include <vector>

namespace assetgen {
namespace {

// Turns voice-over file names into sentences and prepares text for speaking. sentenceFromFileName
// strips the extension first and the speaker suffix second, because the suffix is only looked for
// at the end. splitWords then keeps the number of separators before each word, and that number
// decides how the words are joined again. voiceText uses this path only for rows without text of
// their own, while spokenForm works on a copy, so the caption stays as written.
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}

std::string_view stripExtension(std::string_view file) {
    const auto dot = file.rfind('.');
    return dot == std::string_view::npos ? file : file.substr(0, dot);
}

// "well-doneFemale", "well-done-doctorFmale", "...doctorFe", "Greate Female": the
// suffix names the speaker, it is not spoken.
std::string_view stripSpeakerSuffix(std::string_view name) {
    for (const std::string_view suffix : {"Female", "Fmale", "Fe"}) {
        if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix) {
            // The size test above guarantees that this character exists, so a name that is just
            // "Female" stays whole. A capital before the suffix also keeps it.
            const char before = name[name.size() - suffix.size() - 1];
            if (isLower(before) || before == ' ' || before == '-') {
                return name.substr(0, name.size() - suffix.size());
            }
        }
    }
    return name;
}

bool isContraction(std::string_view word) {
    static constexpr std::array<std::string_view, 7> kTails = {"s",  "t", "ve", "re",
                                                               "ll", "d", "m"};
    for (const auto tail : kTails) {
        if (word == tail) {
            return true;
        }
    }
    return false;
}

struct Word {
    std::string text;
    int dashesBefore = 0;  // separators between this word and the one before
};

std::vector<Word> splitWords(std::string_view name) {
    std::vector<Word> words;
    int separators = 0;
    std::string current;
    const auto flush = [&] {
        if (!current.empty()) {
            words.push_back({current, separators});
            current.clear();
            // Reset only once a word is stored, so a run of separators adds up for the next word.
            separators = 0;
        }
    };
    for (const char c : name) {
        if (c == '-' || c == '_' || c == ' ') {
            flush();
            ++separators;  // a space or underscore counts like a single dash
        } else {
            current += c;
        }
    }
    // Stores the last word; separators after it belong to no word and vanish.
    flush();
    return words;
}

}  // namespace

std::string sentenceFromFileName(std::string_view file) {
    const auto words = splitWords(stripSpeakerSuffix(stripExtension(file)));
    std::string sentence;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto& word = words[i];
        // Exactly one separator is required: "patient-s" gives "patient's", but "patient--s" gives
        // "patient, s".
        if (i > 0 && word.dashesBefore == 1 && isContraction(word.text)) {
            sentence += '\'' + word.text;
            continue;
        }
        if (i > 0) {
            // Spaces count too, so "now - use" has three separators and becomes "now, use", while
            // four dashes give "now ... use".
            if (word.dashesBefore >= 4) {
                sentence += " ... ";  // a run of dashes stands for words left out
            } else if (word.dashesBefore >= 2) {
                sentence += ", ";
            } else {
                sentence += ' ';
            }
        }
        sentence += word.text == "i" ? std::string("I") : word.text;
    }
    // A name with no words left returns here, as the lines below need a first and a last
    // character.
    if (sentence.empty()) {
        return sentence;
    }
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    const char last = sentence.back();
    if (last != '.' && last != '!' && last != '?') {
        sentence += '.';
    }
    return sentence;
}

std::string voiceText(const ManifestRow& row) {
    return row.what.empty() ? sentenceFromFileName(row.file) : row.what;
}

int countWords(std::string_view text) {
    int count = 0;
    bool inWord = false;
    for (const char c : text) {
        const bool part = std::isalnum(static_cast<unsigned char>(c)) || c == '\'';
        // Counts only the step into a word: "Let's go" gives 2, and so does "well-done".
        count += part && !inWord;
        inWord = part;
    }
    return count;
}

std::string spokenForm(std::string_view text) {
    struct Respelling {
        std::string_view written;
        std::string_view spoken;
    };
    static constexpr std::array<Respelling, 3> kRespellings = {{
        {"IV", "I V"},
        {"CO2", "C O 2"},
        {"Carewynd", "Care wind"},
    }};
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        const bool wordStart = i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]));
        for (const auto& [written, spoken] : kRespellings) {
            const auto end = i + written.size();
            // Both neighbours must be outside a word, so "IV." is respelled but "IVs" is not. The
            // comparison comes before text[end], since a match proves that end is within the text.
            if (wordStart && text.substr(i, written.size()) == written &&
                (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end])))) {
                out += spoken;
                // Continues after the written word, so the replacement itself is not searched
                // again.
                i = end;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace assetgen
