// The rules: which cube the player on turn may take, snapping a pushed cube to its cell, and
// the end test with its highlight, draw and win.
#include <set>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "games/puzzle/quick_five/c_game_10_quick.hpp"

namespace games::quick_five {

namespace {

/// A winning cube's colour.
const glm::vec4 kHighlight{131 / 255.0f, 1, 243 / 255.0f, 1};

bool starts_with(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}

// The size test must come first: with a shorter s the unsigned subtraction would wrap round to a
// huge position and compare would throw.
bool ends_with(const std::string& s, const std::string& p) {
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

/// The cube's name places it on the outer ring.
bool on_outer_ring(const std::string& name) {
    // The comma keeps the sign apart: "0,-2" does not end in ",2", so each side of the ring needs
    // a test of its own.
    return starts_with(name, "-2,") || starts_with(name, "2,") || ends_with(name, ",-2") ||
           ends_with(name, ",2");
}

}  // namespace

// Gives {x, z}, so "-2,1" becomes (-2, 1) with z in the y component. A name without a comma or
// with no readable number gives (0, 0), the same as the centre cube.
glm::ivec2 c_game_10_quick::F_xy(const std::string& name) {
    const auto comma = name.find(',');
    if (comma == std::string::npos) return {0, 0};
    try {
        return {std::stoi(name.substr(0, comma)), std::stoi(name.substr(comma + 1))};
    } catch (const std::exception&) {
        return {0, 0};
    }
}

// A blank cube is open to either side. Otherwise the tag must be that of the seat's side, and with
// four players the layer must name the seat too: seat 3 needs tag "2" and layer 13.
bool c_game_10_quick::F_check_selectable(const engine::Object& o) const {
    if (phase != "select_block" || !on_outer_ring(o.name())) return false;
    if (o.tag() == "0") return true;
    if (o.tag() != std::to_string(turn % 2 + 1)) return false;
    return entry != 4 || o.layer() == turn + 10;
}

void c_game_10_quick::F_refresh_block(engine::Object& o) {
    glm::vec3 p = o.transform().position();
    int xs = 0, zs = 0;
    for (int a = -3; a <= 3; ++a) {
        const float at = 100.0f * static_cast<float>(a);
        // Rounds away small float errors so that they do not add up over many pushes: 199.98
        // becomes 200 and cell 2. The window is under 10 units either way; a coordinate outside
        // every window is kept, and its cell number stays 0.
        if (p.x > at - 10 && p.x < at + 10) p.x = at, xs = a;
        if (p.z > at - 10 && p.z < at + 10) p.z = at, zs = a;
    }
    o.transform().set_position({p.x, 0, p.z});
    o.set_name(std::to_string(xs) + "," + std::to_string(zs));
}

std::vector<engine::Object*> c_game_10_quick::line(glm::ivec2 from, glm::ivec2 step) const {
    std::vector<engine::Object*> out;
    for (int i = 0; i < 5; ++i) {
        engine::Object* c = cube(from.x + step.x * i, from.y + step.y * i);
        if (!c) return {};
        out.push_back(c);
    }
    return out;
}

// Tests the five columns, five rows and two diagonals for each side. It runs after F_next_turn and
// overrides the phase, prompt and indicators set there.
void c_game_10_quick::f_check_end() {
    struct Line {
        glm::ivec2 from, step;
        int kind;
    };
    std::vector<Line> lines;
    for (int k = -2; k <= 2; ++k) {
        lines.push_back({{k, -2}, {0, 1}, 1});
        lines.push_back({{-2, k}, {1, 0}, 2});
    }
    lines.push_back({{-2, -2}, {1, 1}, 3});
    lines.push_back({{-2, 2}, {1, -1}, 4});
    // Sets, because one cube may lie on several full lines and one side may own several; each then
    // counts once.
    std::set<engine::Object*> highlighted;
    std::set<int> found;
    // Both sides are tested to the end, since one push shifts up to five cubes and can complete a
    // line for each.
    for (int side = 1; side <= 2; ++side) {
        const std::string tag = std::to_string(side);
        for (const Line& l : lines) {
            std::vector<engine::Object*> five = line(l.from, l.step);
            if (five.empty()) continue;
            bool all = true;
            for (engine::Object* c : five)
                all = all && c->tag() == tag;
            if (!all) continue;
            found.insert(side);
            highlighted.insert(five.begin(), five.end());
            log().info(std::to_string(l.kind));
        }
    }
    if (found.empty()) return;
    if (g_blink) g_blink->set_active(false);
    F_particle("p_flower", glm::vec3(0), glm::vec3(0), 2);
    // Neither F_check_selectable nor the marker branch of F_pan_start accepts this phase, so the
    // board takes no more moves.
    phase = "end";
    for (engine::Object* c : highlighted) {
        engine::Object* mesh = c->find_child("mesh");
        if (auto* r = mesh ? mesh->get_component<engine::MeshRenderer>() : nullptr)
            r->material().color = kHighlight;
    }
    // The turn has passed already: the indicators show the winners now, none on a draw.
    F_reset_pan(false, false, true);
    // One entry for each side with a line, so two entries mean a draw.
    if (found.size() == 2) {
        F_sound("draw01");
        set_info(f_text("무승부 입니다"));
    } else {
        F_sound("s_wow_2_short");
        F_sound("win01");
        const bool first = found.count(1) == 1;
        const std::string side = entry == 4 ? (first ? "1,3" : "2,4") : (first ? "1" : "2");
        set_info(side + f_text("승리하였습니다"));
        // Seats 1 and 3 play side 1, seats 2 and 4 side 2.
        for (int seat = first ? 0 : 1; seat < entry; seat += 2)
            if (g_players[static_cast<std::size_t>(seat)])
                g_players[static_cast<std::size_t>(seat)]->set_active(true);
    }
    if (bu_main) bu_main->set_active(true);
}

}  // namespace games::quick_five
