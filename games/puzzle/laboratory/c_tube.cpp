// A test tube's slots, its pictures, its reversal and its selection.
#include "games/puzzle/laboratory/c_tube.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/image.hpp"

namespace games::laboratory {

namespace {

// Null both when the child is missing and when it has no Image, so F_set needs just one test per
// picture.
engine::ui::Image* image_at(engine::Object& axis, const std::string& name) {
    engine::Object* o = axis.find_child(name);
    return o ? o->get_component<engine::ui::Image>() : nullptr;
}

// A value outside 0..3 gets entry 0, the colour of an empty slot, instead of indexing past the
// array.
glm::vec4 colour_of(const std::array<glm::vec4, kColours>& colours, int value) {
    return value >= 0 && value < kColours ? colours[static_cast<std::size_t>(value)] : colours[0];
}

}  // namespace

// {0, 2, 0, 1, 3} becomes {2, 1, 3, 0, 0}: out starts zeroed, so the slots after the last ball
// read as empty.
Slots packed(const Slots& values) {
    Slots out{};
    std::size_t next = 0;
    for (int v : values)
        if (v != 0) out[next++] = v;
    return out;
}

bool c_tube::F_set(engine::Object& root) {
    engine::Object* axis = root.find_child("axis");
    if (!axis) return false;
    for (std::size_t i = 0; i < kSlots; ++i) {
        const std::string digit = std::to_string(i);
        engine::ui::Image* ball = image_at(*axis, "ball" + digit);
        engine::ui::Image* ring = image_at(*axis, "ball_e" + digit);
        if (!ball || !ring) return false;
        im_balls[i] = ball;
        im_ball_es[i] = ring;
    }
    t_root = &root;
    t_axis = axis;
    v_axis = axis->transform().euler_angles();
    return true;
}

void c_tube::F_reset(const Slots& start) {
    bo_rotate = false;
    if (t_root) t_root->transform().set_local_euler_angles(glm::vec3(0));
    if (t_axis) t_axis->transform().set_local_euler_angles(glm::vec3(0));
    // The values must be in place before F_fill, which derives the ball colours from them.
    in_balls = start;
    F_fill();
}

void c_tube::F_fill() {
    im_selected_balls.clear();
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (auto* ball = im_balls[i].get()) ball->color = colour_of(c_balls, in_balls[i]);
        if (auto* ring = im_ball_es[i].get()) ring->color = c_ball_es[0];
    }
}

// {1, 1, 2, 0, 0} reverses to {0, 0, 2, 1, 1} and packs to {2, 1, 1, 0, 0}. Only the values
// change; the pictures keep their old colours until F_fill runs.
void c_tube::F_reverse() {
    Slots reversed = in_balls;
    std::reverse(reversed.begin(), reversed.end());
    in_balls = packed(reversed);
}

void c_tube::F_select(int n) {
    im_selected_balls.clear();
    // A negative n selects from the bottom slot; n of 5 or more selects nothing.
    for (int i = std::max(n, 0); i < kSlots; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (in_balls[k] == 0) continue;
        if (auto* ring = im_ball_es[k].get()) ring->color = colour_of(c_ball_es, in_balls[k]);
        im_selected_balls.push_back(im_balls[k]);
    }
}

float c_tube::angle() const {
    return t_root ? t_root->transform().local_euler_angles().z : 0;
}

// Empty slots count as 0, so {1, 1, 2, 0, 0} gives "11200".
std::string c_tube::digits() const {
    std::string s;
    for (int v : in_balls)
        s += std::to_string(v);
    return s;
}

}  // namespace games::laboratory
