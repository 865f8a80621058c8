// Turns SDL's events into the game's plain input: mouse and fingers become touches through
// one path, placed on the letterboxed picture, Escape, Backspace and the Back button
// become the Back key, and losing focus or being minimised sends the game to the
// background.
#pragma once

#include <SDL_events.h>

#include <map>
#include <vector>

#include "engine/input/touch.h"
#include "platform/desktop/window.h"

namespace desktop {

struct WindowInput {
    enum class Kind {
        Touches,           // phase, points
        KeyReleased,       // key
        Background,        // focus lost or minimised (after cancelling every touch down)
        Foreground,        // focused and shown again
        ToggleFullscreen,  // F11
        Resized,           // size
        Redraw,            // the window's contents were lost
        Quit,
    };
    Kind kind = Kind::Quit;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    std::vector<engine::TouchPoint> points;  // pixels of the picture (the letterbox's view)
    engine::KeyCode key = engine::KeyCode::Other;
    // Resized: the window's new size; Touches: the picture's size the points are on.
    PixelSize size;
};

// The mouse is touch 0; fingers take the smallest free id from 1 while they are down.
// Expects SDL's own mouse-from-touch and touch-from-mouse events to be switched off, and
// ignores any that still come, so that each press counts once. A press in a bar beside
// the picture starts no touch; a touch that started on the picture and slides into a bar
// or out of the window stays at the picture's nearest edge.
class InputTranslator {
  public:
    explicit InputTranslator(PixelSize window) : letterbox_(window) {}

    // Adds what the event means to the game; other events are ignored.
    void translate(const SDL_Event& event);
    // Everything since the last call, in order. Finger events of one phase that arrive
    // one after another form one touch set (each finger once, at its latest place).
    std::vector<WindowInput> take();

  private:
    void touch(engine::TouchPhase phase, int id, engine::Vec2 location);
    void key(const SDL_KeyboardEvent& event);
    void window(const SDL_WindowEvent& event);
    void finger(const SDL_TouchFingerEvent& event);
    void mouse(const SDL_Event& event);
    void emit(WindowInput::Kind kind);
    void updateBackground();

    Letterbox letterbox_;
    std::vector<WindowInput> pending_;
    std::map<SDL_FingerID, int> fingerIds_;
    std::map<int, engine::Vec2> down_;  // touch id -> last location on the picture
    bool focused_ = true;
    bool minimised_ = false;
    bool background_ = false;
};

}  // namespace desktop
