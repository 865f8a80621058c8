// The headless input script: one command a line, `#` starts a comment. Coordinates are
// design units with the origin at the bottom left; times are game seconds.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace headless {

struct ScriptCommand {
    enum class Kind {
        Wait,        // wait S
        Tap,         // tap X Y: began, then ended one frame later
        TapOn,       // tap-on PICTURE: a tap where that picture is drawn now
        Down,        // down [N:] X Y [[N:] X Y]...: more pairs are further fingers of the
                     // same set; "N:" names a pair's finger (else the one after the last)
        Move,        // move [N:] X Y [[N:] X Y]...
        Up,          // up [N:] X Y [[N:] X Y]...
        Cancel,      // cancel [N:] X Y [[N:] X Y]...
        Drag,        // drag X1 Y1 X2 Y2 S: down, a move every frame along the line, up
        KeyBack,     // key back
        KeyOther,    // key other
        Background,  // background
        Foreground,  // foreground
        Screenshot,  // screenshot NAME
    };
    Kind kind = Kind::Wait;
    float x = 0, y = 0, x2 = 0, y2 = 0;
    float seconds = 0;
    std::vector<float> morePoints;  // x, y of each further finger, in order
    // Of a touch line: the finger of each pair, the first pair's first (0, 1, ... unless
    // the line names them).
    std::vector<int> fingers;
    // Screenshot file stem or picture file name: letters, digits, '.', '_' and '-' only.
    std::string name;
    int line = 0;
};

// The most fingers one touch line may hold, and the highest finger number it may name.
inline constexpr int kMaxFingers = 10;
inline constexpr int kMaxFingerNumber = 31;

// The longest `wait` or `drag`, in game seconds: an hour of play at 60 frames a second.
inline constexpr float kMaxSeconds = 3600;

// The longest line and the largest script a run reads (standard input as well): nothing
// a person or a recording writes comes near them, and an endless input is cut off there
// instead of filling the memory.
inline constexpr std::size_t kMaxLineBytes = 4096;
inline constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    // Empty on success, else "line N: why".
    std::string error;
};

// Stops at the first bad line, a line longer than kMaxLineBytes or a script larger than
// kMaxScriptBytes.
ParsedScript parseScript(std::istream& in);

}  // namespace headless
