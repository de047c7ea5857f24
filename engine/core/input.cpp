/*
 * Turns queued events into the state of keys, mouse and touches for one frame, and parses text
 * scripts into such events. Events pushed directly and events scheduled for a frame meet in one
 * queue, which begin_frame feeds through apply until one has to wait. Press and release marks last
 * a single frame, while held keys and buttons carry over. Captured pointers stay in the state and
 * are hidden only from the game's getters. A parsed script has no effect until schedule_into hands
 * its events to an Input.
 */
#include "engine/core/input.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

namespace engine {

// Tries the named keys, then single letters and digits, then function keys. Only a single letter
// may be a capital: "A" gives Key::A, but "Escape" gives Key::None.
Key key_from_name(std::string_view name) {
    static const std::map<std::string_view, Key> named = {
        {"backspace", Key::Backspace}, {"tab", Key::Tab},          {"return", Key::Return},
        {"enter", Key::Return},        {"escape", Key::Escape},    {"esc", Key::Escape},
        {"back", Key::Escape},         {"space", Key::Space},      {"up", Key::Up},
        {"down", Key::Down},           {"left", Key::Left},        {"right", Key::Right},
        {"shift", Key::LeftShift},     {"ctrl", Key::LeftControl}, {"delete", Key::Delete},
    };
    if (auto it = named.find(name); it != named.end()) return it->second;
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // Letters and digits use their character code as enum value, so a cast is enough.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return static_cast<Key>(c);
    }
    if (name.size() >= 2 && name[0] == 'f') {
        int n = 0;
        auto r = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        // The rest of the name must be a whole number from 1 to 12. "f12" gives F1 + 11, which is
        // F12, while "f13" and "f1x" end as Key::None. This relies on F1 to F12 being consecutive
        // in Key.
        if (r.ec == std::errc() && r.ptr == name.data() + name.size() && n >= 1 && n <= 12)
            return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    }
    return Key::None;
}

void Input::schedule(std::int64_t frame, InputEvent e) {
    scheduled_.push_back({frame, std::move(e)});
}

// All three events are queued together, yet press and release show on different frames: apply
// refuses a second change of the same button, so the release stays queued until the next
// begin_frame.
void Input::click(glm::vec2 at, int button) {
    push({InputEvent::Type::MouseMove, Key::None, button, 0, at, {}});
    push({InputEvent::Type::MouseDown, Key::None, button, 0, at, {}});
    push({InputEvent::Type::MouseUp, Key::None, button, 0, at, {}});
}

void Input::tap(glm::vec2 at, int touch_id) {
    push({InputEvent::Type::TouchDown, Key::None, 0, touch_id, at, {}});
    push({InputEvent::Type::TouchUp, Key::None, 0, touch_id, at, {}});
}

void Input::press_key(Key k) {
    push({InputEvent::Type::KeyDown, k, 0, 0, {}, {}});
    push({InputEvent::Type::KeyUp, k, 0, 0, {}, {}});
}

void Input::type_text(std::string_view text) {
    push({InputEvent::Type::Text, Key::None, 0, 0, {}, std::string(text)});
}

// The pointer leads into touches_, so it must not be kept across a change to that vector.
Touch* Input::find_touch(int id) {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

// A false result leaves the event at the head of the queue and so holds back everything behind it.
// Events without a target, such as an invalid button or a move of an unknown touch, return true so
// that they are dropped instead of blocking the queue.
bool Input::apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::Text:
            text_ += e.text;
            return true;
        case T::KeyDown:
        case T::KeyUp: {
            if (changed_keys_.count(e.key)) return false;
            // The key is marked even when nothing changes: a repeated KeyDown of a held key is not
            // reported as a new press, but a KeyUp right behind it still waits a frame.
            changed_keys_.insert(e.key);
            if (e.type == T::KeyDown) {
                if (held_.insert(e.key).second) down_.insert(e.key);
            } else if (held_.erase(e.key)) {
                up_.insert(e.key);
            }
            return true;
        }
        case T::MouseMove:
            mouse_ = e.position;
            return true;
        case T::MouseDown:
        case T::MouseUp: {
            if (!valid(e.button)) return true;
            if (mouse_changed_[e.button]) return false;
            mouse_changed_[e.button] = true;
            mouse_ = e.position;
            bool down = e.type == T::MouseDown;
            // Both tests need the held state from before this event, so it is updated only after
            // them.
            if (down && !mouse_held_[e.button]) mouse_down_[e.button] = true;
            if (!down && mouse_held_[e.button]) mouse_up_[e.button] = true;
            mouse_held_[e.button] = down;
            return true;
        }
        case T::TouchDown: {
            if (changed_touches_.count(e.touch_id)) return false;
            if (find_touch(e.touch_id)) return true;  // already down
            changed_touches_.insert(e.touch_id);
            touches_.push_back({e.touch_id, e.position, {0, 0}, TouchPhase::Began});
            return true;
        }
        case T::TouchMove: {
            Touch* t = find_touch(e.touch_id);
            if (!t) return true;
            // Moves within a frame add up: from (10, 10), moves to (13, 10) and (13, 14) leave a
            // delta of (3, 4). A touch that began in this frame stays Began, since only Stationary
            // turns into Moved.
            t->delta += e.position - t->position;
            t->position = e.position;
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            return true;
        }
        case T::TouchUp:
        case T::TouchCancel: {
            if (changed_touches_.count(e.touch_id)) return false;
            Touch* t = find_touch(e.touch_id);
            if (!t) return true;
            changed_touches_.insert(e.touch_id);
            t->delta += e.position - t->position;
            t->position = e.position;
            // The finished touch stays listed for the rest of this frame, so readers can see its
            // last phase; the next begin_frame erases it.
            t->phase = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
    }
    return true;
}

void Input::capture_mouse_button(int b) {
    if (valid(b) && b != 1) mouse_captured_[b] = true;
}

void Input::capture_touch(int id) {
    if (find_touch(id)) captured_touches_.insert(id);
    // Rebuilding the list at once hides the touch within the current frame.
    list_visible_touches();
}

void Input::list_visible_touches() {
    visible_touches_.clear();
    for (const Touch& t : touches_)
        if (!captured_touches_.count(t.id)) visible_touches_.push_back(t);
}

// Button captures are settled first, while the held flags still show how the last frame ended.
// One-frame marks must be cleared before the queue is applied, or apply would refuse changes
// because of the previous frame.
void Input::begin_frame(std::int64_t frame) {
    // A taken pointer is given back once the frame of its release is over.
    for (int b = 0; b < 3; ++b)
        if (!mouse_held_[b]) mouse_captured_[b] = false;
    text_.clear();
    down_.clear();
    up_.clear();
    changed_keys_.clear();
    changed_touches_.clear();
    for (int b = 0; b < 3; ++b)
        mouse_down_[b] = mouse_up_[b] = mouse_changed_[b] = false;
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // This has to follow the removal of finished touches: the capture goes with its touch, and a
    // later touch with the same id starts out visible.
    std::erase_if(captured_touches_, [this](int id) { return !find_touch(id); });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {0, 0};
    }
    // Scripted events due now join the queue in their order.
    auto due = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                     [frame](const Scheduled& s) { return s.frame <= frame; });
    // Events for a frame already past count as due too, and they line up behind whatever was
    // waiting in the queue.
    for (auto it = scheduled_.begin(); it != due; ++it)
        queue_.push_back(std::move(it->event));
    scheduled_.erase(scheduled_.begin(), due);
    // Apply in order; the first event that would change a key, button or touch twice waits,
    // and everything behind it waits too, so the order is never changed.
    while (!queue_.empty() && apply(queue_.front()))
        queue_.pop_front();
    list_visible_touches();
}

namespace {

// The number must fill the whole word: "12px" fails, though out may already hold 12.
bool parse_float(std::string_view s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parse_int(std::string_view s, std::int64_t& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A carriage return counts as whitespace, so lines with Windows endings split cleanly.
std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;)
        w.push_back(s);
    return w;
}

}  // namespace

// Stops at the first bad line and returns nothing, so a script is taken whole or not at all. Blank
// lines still count toward the line number. Frames need not ascend, since begin_frame picks out
// the events that are due.
std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error) {
    using T = InputEvent::Type;
    InputScript script;
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        // The comment is cut before any parsing, so a text event cannot type a # either.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto w = words_of(line);
        if (w.empty()) continue;
        std::int64_t frame = 0;
        if (!parse_int(w[0], frame) || frame < 1) return fail("a frame number of 1 or more first");
        if (w.size() < 2) return fail("an event after the frame number");
        const std::string& what = w[1];
        auto point = [&](std::size_t at, glm::vec2& p) {
            return w.size() > at + 1 && parse_float(w[at], p.x) && parse_float(w[at + 1], p.y);
        };
        auto add = [&](std::int64_t f, InputEvent e) {
            script.events.emplace_back(f, std::move(e));
        };
        InputEvent e;
        if (what == "click" || what == "down" || what == "up" || what == "move" ||
            what == "rclick") {
            if (!point(2, e.position)) return fail(what + " needs x and y");
            // This is only the default; a fifth word overrides it, so "3 rclick 10 20 2" presses
            // button 2.
            e.button = what == "rclick" ? 1 : 0;
            if (w.size() > 4) {
                std::int64_t b = 0;
                if (!parse_int(w[4], b) || b < 0 || b > 2) return fail("button must be 0, 1 or 2");
                e.button = static_cast<int>(b);
            }
            // A move to the same point goes ahead of any press or release. "12 click 40 50" gives
            // a move and a press on frame 12 and a release on frame 13.
            InputEvent move = e;
            move.type = T::MouseMove;
            add(frame, move);
            if (what == "click" || what == "rclick") {
                e.type = T::MouseDown;
                add(frame, e);
                e.type = T::MouseUp;
                add(frame + 1, e);
            } else if (what != "move") {
                e.type = what == "down" ? T::MouseDown : T::MouseUp;
                add(frame, e);
            }
        } else if (what == "touch") {
            // frame touch ID began|moved|ended|cancelled X Y
            std::int64_t id = 0;
            // The size test comes first because it guards the words read here and the phase in
            // w[3].
            if (w.size() < 6 || !parse_int(w[2], id) || !point(4, e.position))
                return fail("touch needs an id, a phase, x and y");
            e.touch_id = static_cast<int>(id);
            const std::string& phase = w[3];
            if (phase == "began")
                e.type = T::TouchDown;
            else if (phase == "moved")
                e.type = T::TouchMove;
            else if (phase == "ended")
                e.type = T::TouchUp;
            else if (phase == "cancelled" || phase == "canceled")
                e.type = T::TouchCancel;
            else
                return fail("touch phase must be began, moved, ended or cancelled");
            add(frame, e);
        } else if (what == "key" || what == "keydown" || what == "keyup") {
            if (w.size() < 3) return fail(what + " needs a key name");
            e.key = key_from_name(w[2]);
            if (e.key == Key::None) return fail("unknown key \"" + w[2] + "\"");
            // The plain form adds both halves a frame apart: "7 key a" presses on frame 7 and
            // releases on frame 8.
            if (what != "keyup") {
                e.type = T::KeyDown;
                add(frame, e);
            }
            if (what != "keydown") {
                e.type = T::KeyUp;
                add(what == "key" ? frame + 1 : frame, e);
            }
        } else if (what == "text") {
            // Everything after "text " is typed as it stands.
            auto at = line.find("text");
            // Taken from the line, not the split words, to keep inner spaces. The frame number
            // before it holds no letters, so the first "text" found is the event's name.
            std::string typed = line.substr(at + 4);
            if (!typed.empty() && typed.front() == ' ') typed.erase(0, 1);
            while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\r'))
                typed.pop_back();
            if (typed.empty()) return fail("text needs something to type");
            e.type = T::Text;
            e.text = typed;
            add(frame, e);
        } else {
            return fail("unknown event \"" + what + "\"");
        }
    }
    return script;
}

// Events are copied, so one script can be scheduled into several inputs.
void InputScript::schedule_into(Input& input) const {
    for (const auto& [frame, e] : events)
        input.schedule(frame, e);
}

}  // namespace engine
