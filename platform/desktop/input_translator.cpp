// SDL events to touches, keys and focus changes.
#include "platform/desktop/input_translator.h"

#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <algorithm>
#include <utility>

namespace desktop {
namespace {

// The mouse shares down_ with the fingers, so this id must stay outside theirs, which start at 1.
constexpr int kMouseTouch = 0;

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

}  // namespace

// Handlers only add to pending_; nothing reaches the game until take() hands it over. Events must
// come in the order SDL gave them, since each is judged by the touches, focus and window size left
// by those before it.
void InputTranslator::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            mouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            finger(event.tfinger);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key);
            break;
        case SDL_WINDOWEVENT:
            window(event.window);
            break;
        case SDL_QUIT:
            emit(WindowInput::Kind::Quit);
            break;
        default:
            break;
    }
}

// Only the queue is emptied. down_ and fingerIds_ stay, so a touch can begin in one batch and end
// in a later one.
std::vector<WindowInput> InputTranslator::take() {
    return std::exchange(pending_, {});
}

void InputTranslator::mouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        // The button being held is not enough: a press that began in a bar, or was cancelled when
        // the game went to the background, is not in down_, and dragging it must not start sending
        // moves.
        if (event.motion.which != SDL_TOUCH_MOUSEID &&
            (event.motion.state & SDL_BUTTON_LMASK) != 0 && down_.contains(kMouseTouch)) {
            touch(engine::TouchPhase::Moved, kMouseTouch,
                  letterbox_.toPicture(
                      {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
        }
        return;
    }
    // A finger's copy as a mouse press is skipped: the finger itself counts.
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const engine::Vec2 at{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    // A press must start on the picture, but a release is accepted anywhere, since toPicture moves
    // it to the nearest edge. Otherwise a drag let go in a bar would leave the touch down for
    // good.
    if (event.type == SDL_MOUSEBUTTONDOWN && !down_.contains(kMouseTouch) &&
        letterbox_.onPicture(at)) {
        touch(engine::TouchPhase::Began, kMouseTouch, letterbox_.toPicture(at));
    } else if (event.type == SDL_MOUSEBUTTONUP && down_.contains(kMouseTouch)) {
        touch(engine::TouchPhase::Ended, kMouseTouch, letterbox_.toPicture(at));
    }
}

void InputTranslator::finger(const SDL_TouchFingerEvent& event) {
    if (event.touchId == SDL_MOUSE_TOUCHID) {
        return;  // the mouse, already counted as one
    }
    // SDL places fingers as fractions of the window.
    const PixelSize window = letterbox_.window();
    const engine::Vec2 inWindow{event.x * static_cast<float>(window.width),
                                event.y * static_cast<float>(window.height)};
    const engine::Vec2 at = letterbox_.toPicture(inWindow);
    const auto known = fingerIds_.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (known != fingerIds_.end() || !letterbox_.onPicture(inWindow)) {
            return;
        }
        // With fingers 1 and 2 down, lifting 1 frees its id: the next finger becomes 1 while the
        // other stays 2.
        int id = 1;
        while (down_.contains(id)) {
            ++id;
        }
        fingerIds_[event.fingerId] = id;
        touch(engine::TouchPhase::Began, id, at);
        return;
    }
    if (known == fingerIds_.end()) {
        return;  // went down before we were listening, in a bar, or was cancelled since
    }
    // Copied out first, because the erase below invalidates the iterator.
    const int id = known->second;
    if (event.type == SDL_FINGERUP) {
        fingerIds_.erase(known);
        touch(engine::TouchPhase::Ended, id, at);
    } else {
        touch(engine::TouchPhase::Moved, id, at);
    }
}

// The one way touches enter the queue: it keeps down_ in step with what the game has been told,
// then either joins the last entry or adds a new one.
void InputTranslator::touch(engine::TouchPhase phase, int id, engine::Vec2 location) {
    if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) {
        down_.erase(id);
    } else {
        down_[id] = location;
    }
    const engine::TouchPoint point{id, location};
    // Only the last entry may be joined, which keeps the order of events. Moves of 1, 2 and 1
    // again make one set of two points, with 1 at its latest place; a move, a release and a move
    // make three entries. A Resized entry in between also ends a set, so all its points belong to
    // the picture size stored with it.
    if (!pending_.empty() && pending_.back().kind == WindowInput::Kind::Touches &&
        pending_.back().phase == phase) {
        auto& points = pending_.back().points;
        const auto same = std::find_if(points.begin(), points.end(),
                                       [id](const engine::TouchPoint& p) { return p.id == id; });
        if (same != points.end()) {
            *same = point;
        } else {
            points.push_back(point);
        }
        return;
    }
    WindowInput input;
    input.kind = WindowInput::Kind::Touches;
    input.phase = phase;
    input.points = {point};
    // Kept with the points so that whoever applies them later can rescale them if the picture has
    // changed size meanwhile.
    input.size = letterbox_.view().size;
    pending_.push_back(std::move(input));
}

void InputTranslator::key(const SDL_KeyboardEvent& event) {
    const SDL_Keycode code = event.keysym.sym;
    if (code == SDLK_F11) {
        // The front-end's own key: the game never sees it.
        if (event.type == SDL_KEYDOWN && event.repeat == 0) {
            emit(WindowInput::Kind::ToggleFullscreen);
        }
        return;
    }
    // The game acts on keys released.
    if (event.type == SDL_KEYUP) {
        WindowInput input;
        input.kind = WindowInput::Kind::KeyReleased;
        input.key = isBackKey(code) ? engine::KeyCode::Back : engine::KeyCode::Other;
        pending_.push_back(std::move(input));
    }
}

void InputTranslator::window(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // Replaced before the entry is queued, so touches that follow are placed on the new
            // picture.
            letterbox_ = Letterbox({event.data1, event.data2});
            WindowInput input;
            input.kind = WindowInput::Kind::Resized;
            input.size = letterbox_.window();
            pending_.push_back(std::move(input));
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            emit(WindowInput::Kind::Redraw);
            break;
        default:
            break;
    }
    // Run after every window event; it does nothing unless the combined state has changed.
    updateBackground();
}

// Either cause alone means background, and only a change is reported. Losing focus and then being
// minimised gives one Background; being restored without focus gives nothing yet, and regaining
// focus then gives Foreground.
void InputTranslator::updateBackground() {
    const bool background = !focused_ || minimised_;
    if (background == background_) {
        return;
    }
    background_ = background;
    if (background) {
        // Like a call coming in on a phone: every touch down ends as cancelled.
        for (const auto& [id, location] : std::exchange(down_, {})) {
            touch(engine::TouchPhase::Cancelled, id, location);
        }
        // Fingers still on the screen are forgotten, so their later moves and lifts are ignored
        // until they press again.
        fingerIds_.clear();
    }
    // Queued last, so the cancelled touches come before the Background entry.
    emit(background ? WindowInput::Kind::Background : WindowInput::Kind::Foreground);
}

// For kinds that carry no data; the other fields keep their defaults.
void InputTranslator::emit(WindowInput::Kind kind) {
    WindowInput input;
    input.kind = kind;
    pending_.push_back(std::move(input));
}

}  // namespace desktop
