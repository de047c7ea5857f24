#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// Keys by their character where they have one, named keys above 1000.
enum class Key : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Num0 = '0',
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Up = 1000,
    Down,
    Left,
    Right,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Delete,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

/// A key by its name in input scripts ("escape", "a", "5", "up"); Key::None when unknown.
Key key_from_name(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    glm::vec2 position{0};
    glm::vec2 delta{0};
    TouchPhase phase = TouchPhase::Began;
};

/// One thing the player did; screen points in pixels, origin at the bottom left.
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        Text,
        MouseDown,
        MouseUp,
        MouseMove,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel
    };
    Type type = Type::MouseMove;
    Key key = Key::None;
    int button = 0;  // 0 left, 1 right, 2 middle
    int touch_id = 0;
    glm::vec2 position{0};
    std::string text;
};

/// The input state of one frame, fed from queued events at the frame's start. A key, button or
/// touch changes at most once a frame; a later change of the same one waits for the next frame,
/// so that a press and release given together are both seen.
class Input {
  public:
    /// Queues an event for the next frame.
    void push(InputEvent e) { queue_.push_back(std::move(e)); }
    /// Queues an event for a given frame (scripts).
    void schedule(std::int64_t frame, InputEvent e);
    /// Applies the queued events; called by the device as a frame starts.
    void begin_frame(std::int64_t frame);

    // Helpers for scripts and tests: press and release on the next two frames.
    void click(glm::vec2 at, int button = 0);
    void tap(glm::vec2 at, int touch_id = 0);
    void press_key(Key k);
    void type_text(std::string_view text);

    /// The characters typed in this frame.
    const std::string& input_string() const { return text_; }
    bool get_key_down(Key k) const { return down_.count(k) > 0; }
    bool get_key(Key k) const { return held_.count(k) > 0; }
    bool get_key_up(Key k) const { return up_.count(k) > 0; }
    bool any_key_down() const { return !down_.empty(); }

    bool get_mouse_button_down(int b) const { return ui_mouse_button_down(b) && !captured(b); }
    bool get_mouse_button(int b) const { return valid(b) && mouse_held_[b] && !captured(b); }
    bool get_mouse_button_up(int b) const { return ui_mouse_button_up(b) && !captured(b); }
    glm::vec2 mouse_position() const { return mouse_; }

    /// The touches, without those a modal panel has taken.
    const std::vector<Touch>& touches() const { return visible_touches_; }
    int touch_count() const { return static_cast<int>(visible_touches_.size()); }
    const Touch& touch(int i) const { return visible_touches_.at(static_cast<std::size_t>(i)); }

    /// A modal panel takes a pointer it was pressed on: from then until the frame after its
    /// release the getters above no longer report it, so the game below never sees it. The
    /// right button is the back key and is never taken.
    void capture_mouse_button(int b);
    void capture_touch(int id);
    /// The pointers as the interface sees them, the taken ones included.
    bool ui_mouse_button_down(int b) const { return valid(b) && mouse_down_[b]; }
    bool ui_mouse_button_up(int b) const { return valid(b) && mouse_up_[b]; }
    const std::vector<Touch>& ui_touches() const { return touches_; }
    /// Desktops have no touch screen in the games' sense; they take the mouse branches.
    bool touch_supported() const { return false; }

    bool pending() const { return !queue_.empty() || !scheduled_.empty(); }

  private:
    static bool valid(int b) { return b >= 0 && b < 3; }
    bool captured(int b) const { return valid(b) && mouse_captured_[b]; }
    /// Lists the touches the game may see.
    void list_visible_touches();
    /// Applies one event; false when it must wait for the next frame.
    bool apply(const InputEvent& e);
    Touch* find_touch(int id);

    struct Scheduled {
        std::int64_t frame;
        InputEvent event;
    };
    std::deque<InputEvent> queue_;
    std::vector<Scheduled> scheduled_;
    std::string text_;
    std::set<Key> down_, held_, up_, changed_keys_;
    bool mouse_down_[3]{}, mouse_held_[3]{}, mouse_up_[3]{}, mouse_changed_[3]{};
    glm::vec2 mouse_{0};
    bool mouse_captured_[3]{};
    std::vector<Touch> touches_, visible_touches_;
    std::set<int> changed_touches_, captured_touches_;
};

/// A parsed input script: timed touches, clicks, keys and typed text.
struct InputScript {
    std::vector<std::pair<std::int64_t, InputEvent>> events;
    /// Parses the text; on failure returns nothing and sets error to "line N: what".
    static std::optional<InputScript> parse(std::string_view text, std::string& error);
    void schedule_into(Input& input) const;
};

}  // namespace engine
