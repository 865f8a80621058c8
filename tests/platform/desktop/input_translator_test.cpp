/*
 * Checks how SDL events become the game's window inputs, by feeding hand-built events to an
 * InputTranslator and comparing the result as text. Small builders make the events, translate
 * passes them in as one batch and collects with take, and describe turns each input into one line.
 * The translator carries state from one event to the next (held presses, window size, whether the
 * window is in front), so the order of events within a test matters. Positions in the expected
 * lines are measured from the picture's top left corner, not the window's.
 */
#include "platform/desktop/input_translator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using desktop::InputTranslator;
using desktop::WindowInput;

// The default which of 0 stands for a real mouse; a test passes SDL_TOUCH_MOUSEID to make the copy
// that SDL derives from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// state is a mask of the buttons held during the move (SDL_BUTTON_LMASK), unlike the single button
// number that a press carries (SDL_BUTTON_LEFT).
SDL_Event mouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports fingers: (0.5, 0.25) in a 300 x
// 400 window is (150, 100). The default device 1 differs from SDL_MOUSE_TOUCHID, which marks
// fingers made from a mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

// data1 and data2 carry the new width and height for a size change; the other window events here
// leave them at 0.
SDL_Event windowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// One line per input: "began 0@(10,20) 1@(3,4)", "key back", "background", ...
std::vector<std::string> describe(const std::vector<WindowInput>& inputs) {
    // Indexed by the numeric value of in.phase, so these words must stand in the same order as the
    // phase enumerators.
    static const char* const phases[] = {"began", "moved", "ended", "cancelled"};
    std::vector<std::string> lines;
    for (const WindowInput& in : inputs) {
        std::string line;
        switch (in.kind) {
            case WindowInput::Kind::Touches:
                line = phases[static_cast<int>(in.phase)];
                for (const auto& p : in.points) {
                    // The casts drop any fraction, so the expected lines can be written in whole
                    // units whatever small error the finger fractions bring.
                    line += " " + std::to_string(p.id) + "@(" +
                            std::to_string(static_cast<int>(p.windowLocation.x)) + "," +
                            std::to_string(static_cast<int>(p.windowLocation.y)) + ")";
                }
                break;
            case WindowInput::Kind::KeyReleased:
                line = in.key == engine::KeyCode::Back ? "key back" : "key other";
                break;
            case WindowInput::Kind::Background:
                line = "background";
                break;
            case WindowInput::Kind::Foreground:
                line = "foreground";
                break;
            case WindowInput::Kind::ToggleFullscreen:
                line = "fullscreen";
                break;
            case WindowInput::Kind::Resized:
                line = "resized " + std::to_string(in.size.width) + "x" +
                       std::to_string(in.size.height);
                break;
            case WindowInput::Kind::Redraw:
                line = "redraw";
                break;
            case WindowInput::Kind::Quit:
                line = "quit";
                break;
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> translate(InputTranslator& input,
                                   std::initializer_list<SDL_Event> events) {
    // The whole batch goes in before anything is taken, which is what lets neighbouring moves
    // merge into one input.
    for (const SDL_Event& e : events) {
        input.translate(e);
    }
    return describe(input.take());
}

using Lines = std::vector<std::string>;

TEST(InputTranslator, TheLeftMouseButtonIsTouchZero) {
    InputTranslator input({300, 400});
    // The two moves between press and release merge, and only the later position (12,24) survives.
    // The right button gives no lines at all, and the last move gives none either: its mask claims
    // the left button is held, but that press has already ended.
    EXPECT_EQ(
        translate(input,
                  {mouseMotion(5, 5, 0),  // hovering touches nothing
                   mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(11, 22, SDL_BUTTON_LMASK),
                   mouseMotion(12, 24, SDL_BUTTON_LMASK), mouseButton(SDL_MOUSEBUTTONUP, 13, 26),
                   mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
                   mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT),
                   mouseMotion(14, 28, SDL_BUTTON_LMASK)}),
        (Lines{"began 0@(10,20)", "moved 0@(12,24)", "ended 0@(13,26)"}));
}

TEST(InputTranslator, EachPressCountsOnceWhateverSdlCopiesBetweenMouseAndTouch) {
    InputTranslator input({300, 400});
    // The real finger, SDL id 7, becomes touch 1 because 0 belongs to the mouse. The three copies
    // are told apart by their which or touchId alone and must add no line.
    EXPECT_EQ(translate(input, {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
                                // SDL's copies: a mouse press made from the finger, and a
                                // finger made from a mouse press.
                                mouseButton(SDL_MOUSEBUTTONDOWN, 150, 100, SDL_BUTTON_LEFT,
                                            SDL_TOUCH_MOUSEID),
                                mouseMotion(151, 101, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID),
                                finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID),
                                finger(SDL_FINGERUP, 7, 0.5f, 0.25f)}),
              (Lines{"began 1@(150,100)", "ended 1@(150,100)"}));
}

TEST(InputTranslator, FingersThatMoveTogetherArriveAsOneTouchSet) {
    InputTranslator input({300, 400});
    // Ids are handed out from 1 in order of arrival: finger 100 becomes 1 and finger 200 becomes
    // 2. The three moves merge into one set with each finger's last place, 0.3 * 300 = 90 and 0.8
    // * 300 = 240. The lift closes that set, so the moves are reported before the end.
    EXPECT_EQ(
        translate(
            input,
            {finger(SDL_FINGERDOWN, 100, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 200, 0.9f, 0.5f),
             finger(SDL_FINGERMOTION, 100, 0.2f, 0.1f), finger(SDL_FINGERMOTION, 200, 0.8f, 0.5f),
             finger(SDL_FINGERMOTION, 100, 0.3f, 0.1f), finger(SDL_FINGERUP, 100, 0.3f, 0.1f),
             finger(SDL_FINGERMOTION, 100, 0.4f, 0.1f),  // already lifted
             finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f)}),  // takes the free id 1
        (Lines{"began 1@(30,40) 2@(270,200)", "moved 1@(90,40) 2@(240,200)", "ended 1@(90,40)",
               "began 1@(150,200)"}));
    // A finger that went down unseen is ignored until it lifts.
    EXPECT_EQ(translate(input, {finger(SDL_FINGERMOTION, 999, 0.5f, 0.5f),
                                finger(SDL_FINGERUP, 999, 0.5f, 0.5f)}),
              Lines{});
}

TEST(InputTranslator, EscapeBackspaceAndTheBackButtonAreBackWhenReleased) {
    InputTranslator input({300, 400});
    // Only releases produce lines: seven events give five, as the two key-down events are dropped.
    // Keys with no meaning of their own, such as A and Return, still arrive as another key.
    EXPECT_EQ(translate(input, {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE),
                                key(SDL_KEYUP, SDLK_BACKSPACE), key(SDL_KEYUP, SDLK_AC_BACK),
                                key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYUP, SDLK_a),
                                key(SDL_KEYUP, SDLK_RETURN)}),
              (Lines{"key back", "key back", "key back", "key other", "key other"}));
}

TEST(InputTranslator, F11TogglesFullScreenOncePerPressAndNeverReachesTheGame) {
    InputTranslator input({300, 400});
    // The first key-down toggles. The second has repeat set, as when the key is held, and must not
    // toggle back; the release must not turn up as "key other".
    EXPECT_EQ(translate(input, {key(SDL_KEYDOWN, SDLK_F11), key(SDL_KEYDOWN, SDLK_F11, 1),
                                key(SDL_KEYUP, SDLK_F11)}),
              Lines{"fullscreen"});
}

TEST(InputTranslator, LosingFocusOrBeingMinimisedCancelsTouchesAndGoesToTheBackgroundOnce) {
    InputTranslator input({300, 400});
    // Being in front needs both focus and a window that is not minimised. Focus lost sends the
    // cancel and "background"; the minimise that follows adds nothing. The restore alone is not
    // enough, so "foreground" waits for the focus. The last minimise and restore happen with focus
    // held, so each one switches. The cancel names 0 before 1 although the finger went down first.
    EXPECT_EQ(
        translate(input,
                  {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),  // already there
                   finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
                   windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                   finger(SDL_FINGERUP, 5, 0.5f, 0.5f),  // cancelled already
                   mouseButton(SDL_MOUSEBUTTONUP, 10, 20),
                   windowEvent(SDL_WINDOWEVENT_RESTORED),  // still unfocused
                   windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
                   windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)}),
        (Lines{"began 1@(150,200) 0@(10,20)", "cancelled 0@(10,20) 1@(150,200)", "background",
               "foreground", "background", "foreground"}));
}

TEST(InputTranslator, AResizedWindowPlacesFingersByItsNewSize) {
    InputTranslator input({300, 400});
    // The finger at (0.5, 0.5) must land at (300,400), half of 600 x 800; the size given at
    // construction would put it at (150,200).
    EXPECT_EQ(translate(input, {windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 800),
                                finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
                                windowEvent(SDL_WINDOWEVENT_EXPOSED),
                                [] {
                                    SDL_Event e{};
                                    e.type = SDL_QUIT;
                                    return e;
                                }()}),
              (Lines{"resized 600x800", "began 1@(300,400)", "redraw", "quit"}));
}

TEST(InputTranslator, APressBesideThePictureStartsNothingAndADragOffItStaysAtItsEdge) {
    // 600 x 400: the 3:4 picture is 300 x 400 from x = 150, soft bars on either side.
    InputTranslator input({600, 400});
    // Mouse x = 100 lies in the left bar, and the finger at 0.95 * 600 = 570 lies right of the
    // picture's edge at 450. Neither press starts a touch, so the later moves and lifts on the
    // picture have nothing to continue.
    EXPECT_EQ(
        translate(
            input,
            {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), mouseMotion(200, 200, SDL_BUTTON_LMASK),
             mouseButton(SDL_MOUSEBUTTONUP, 200, 200), finger(SDL_FINGERDOWN, 4, 0.95f, 0.5f),
             finger(SDL_FINGERMOTION, 4, 0.5f, 0.5f), finger(SDL_FINGERUP, 4, 0.5f, 0.5f)}),
        Lines{});
    // The press at x = 180 is 180 - 150 = 30 on the picture. Once begun, a touch is held to the
    // picture: x = 100 becomes 0, (-40,450) becomes (0,400), and the finger lifted at the window's
    // right edge, x = 600, ends at 300.
    EXPECT_EQ(
        translate(input,
                  {mouseButton(SDL_MOUSEBUTTONDOWN, 180, 20),
                   mouseMotion(100, 30, SDL_BUTTON_LMASK), mouseButton(SDL_MOUSEBUTTONUP, -40, 450),
                   finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), finger(SDL_FINGERUP, 4, 1.0f, 0.25f)}),
        (Lines{"began 0@(30,20)", "moved 0@(0,30)", "ended 0@(0,400)", "began 1@(150,200)",
               "ended 1@(300,100)"}));
    // After a resize to a tall window the bars are above and below.
    EXPECT_EQ(translate(input, {windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 600),
                                mouseButton(SDL_MOUSEBUTTONDOWN, 150, 50),
                                mouseButton(SDL_MOUSEBUTTONUP, 150, 50),
                                mouseButton(SDL_MOUSEBUTTONDOWN, 150, 110),
                                mouseButton(SDL_MOUSEBUTTONUP, 150, 110)}),
              (Lines{"resized 300x600", "began 0@(150,10)", "ended 0@(150,10)"}));
}

}  // namespace
