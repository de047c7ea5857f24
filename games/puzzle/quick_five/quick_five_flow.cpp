// The turn flow: start, the opening, the turn with its prompt, a touch that selects a cube or
// pushes it in from a marker, the end of the slide, the developer keys, and the game's own
// sound and effect routines.
#include <string>

#include "engine/anim/animation.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/text.hpp"
#include "engine/render/text_mesh.hpp"
#include "games/puzzle/quick_five/c_game_10_quick.hpp"
#include "games/puzzle/quick_five/quick_five_assets.hpp"
#include "shell/back/c_ui_back.hpp"
#include "shell/common/effects.hpp"
#include "shell/common/local_text.hpp"
#include "shell/common/sound.hpp"
#include "shell/text/c_text.hpp"

namespace games::quick_five {

namespace {

/// A push's direction from the end its marker stands at, and the cubes it slides.
struct Push {
    const char* direct;
    glm::ivec2 step;
};

// The name holds the marker's cell as "x,z". The end at x = -3 pushes right, x = 3 left and z = 3
// down. "1,-3" ends in "-3" but not in ",3", so it falls through to up.
Push push_of(const std::string& marker) {
    if (marker.rfind("-3,", 0) == 0) return {"right", {1, 0}};
    if (marker.rfind("3,", 0) == 0) return {"left", {-1, 0}};
    if (marker.size() >= 2 && marker.compare(marker.size() - 2, 2, ",3") == 0)
        return {"down", {0, -1}};
    return {"up", {0, 1}};
}

// Turns the stored direction word back into a cell step for finish_push. The second component is
// z, so "up" means +z, and the four words must match those push_of hands out.
glm::ivec2 step_of(const std::string& direct) {
    if (direct == "right") return {1, 0};
    if (direct == "left") return {-1, 0};
    if (direct == "up") return {0, 1};
    return {0, -1};
}

engine::Object* head_of(engine::Object& cube) {
    return cube.find_child("root/Point001/head");
}

}  // namespace

// Gathers the scene's objects by name. The order matters: entry must be known before the first
// show_side, which picks the picture set by it, and the lists must be filled before the closing
// F_reset_pan walks them.
void c_game_10_quick::start() {
    // A stored count the game does not offer plays as two.
    entry = settings().get_int("player", 2) == 4 ? 4 : 2;
    engine::Object* source = scene().find("as0");
    as0 = source ? source->get_component<engine::AudioSource>() : nullptr;
    if (engine::Camera* cam = engine::Camera::main(scene()))
        ct = cam->object().get_component<shell::c_text>();
    g_blink = scene().find("block_blink");
    t_block = scene().find("g_block");
    t_edge = scene().find("g_edge");
    bu_main = scene().find("bu_main");
    if (engine::Object* label = bu_main ? bu_main->find_child("Text") : nullptr)
        if (auto* t = label->get_component<engine::ui::Text>())
            t->text = f_text("메인메뉴로 돌아가기");
    if (bu_main) bu_main->set_active(false);
    if (t_block)
        for (engine::Object* c : t_block->children())
            g_blocks.push_back(c);
    if (engine::Object* pan = scene().find("quick_pan"))
        for (std::size_t t = 0; t < 4; ++t) {
            // Child 0 of "quick_pan" is the board's base, so the indicator of seat t is child t +
            // 1.
            g_players[t] = pan->child(t + 1);
            engine::Object* label = g_players[t] ? g_players[t]->find_child("label") : nullptr;
            if (auto* text = label ? label->get_component<engine::TextMesh>() : nullptr)
                text->text = shell::seat_label(*this, static_cast<int>(t));
        }
    if (t_edge)
        for (engine::Object* m : t_edge->children()) {
            g_edges.push_back(m);
            m->set_active(false);
        }
    t_info = scene().find("info_text");
    set_info("");
    // The opening shows the blank board of this game's set, no turn yet.
    F_reset_pan(true, true, true);
}

void c_game_10_quick::update() {
    read_developer_keys();
    if (phase == "start") {
        finish_opening();
        return;
    }
    // Runs ahead of the dialog test, so a slide under way still ends and passes the turn while the
    // dialog is open; only touches on the board wait.
    if (phase == "move_block") finish_push();
    if (c_back && c_back->b_active) return;
    const engine::Input& in = input();
    if (in.get_mouse_button_down(0)) F_pan_start(in.mouse_position());
    for (const engine::Touch& t : in.touches())
        if (t.phase == engine::TouchPhase::Began) F_pan_start(t.position);
}

void c_game_10_quick::read_developer_keys() {
    const std::string& typed = input().input_string();
    if (typed == "a") {
        F_next_turn();
    } else if (typed == "p") {
        F_particle("p_flower", glm::vec3(0), glm::vec3(0), 2);
        log().info("particle");
    }
}

void c_game_10_quick::finish_opening() {
    engine::Camera* cam = engine::Camera::main(scene());
    auto* opening = cam ? cam->object().get_component<engine::Animator>() : nullptr;
    // The opening clip does not loop, so a normalized time above 1 means it has played to its end.
    // Until then the phase stays "start" and update takes no touches.
    if (!opening || opening->normalized_time() <= 1) return;
    scene().destroy(*opening);
    F_next_turn();
}

// Waits for the slide, then makes it permanent. All cubes of a push start the same clip together,
// so the selected cube's animation stands for the rest.
void c_game_10_quick::finish_push() {
    if (!g_select) return;
    auto* moving = g_select->get_component<engine::Animation>();
    if (moving && moving->is_playing()) return;
    const glm::ivec2 d = step_of(st_select_direct);
    for (auto& a : l_pushs) {
        if (!a) continue;
        // The slide moved only the children "mesh" and "root"; the cube itself has not left its
        // old place. "idle" rests those children at zero while the next lines move the cube one
        // whole step, so the picture ends where the slide left it. A cube entering at x = -300
        // going right lands on -200 and is renamed "-2,z".
        a->play("idle");
        engine::Object& c = a->object();
        c.transform().set_position(c.transform().position() + glm::vec3(100 * d.x, 0, 100 * d.y));
        F_refresh_block(c);
    }
    if (g_blink) g_blink->set_active(true);
    F_sound("FX 59");
    // The turn passes before the end test. F_next_turn sets the phase to "select_block" and writes
    // a new prompt, and f_check_end must be able to replace both; the other way round a finished
    // game would go on.
    F_next_turn();
    f_check_end();
}

void c_game_10_quick::F_next_turn() {
    F_reset_pan(true, true, true);
    // With two players the seat runs -1, 0, 1, 0; with four it goes back to 0 after 3.
    turn = turn + 1 >= entry ? 0 : turn + 1;
    if (g_players[static_cast<std::size_t>(turn)])
        g_players[static_cast<std::size_t>(turn)]->set_active(true);
    phase = "select_block";
    std::string text = std::to_string(turn + 1) +
                       f_text("플레이어, 바깥쪽의 블럭을 선택하고 밀어넣을 위치를 선택하세요");
    if (entry == 4)
        text += f_text("같은 편이 선택할때 점이 가리키는 플레이어만 선택할 수 있습니다.");
    set_info(text);
}

// Redraws each cube from its tag and its stored v_angle, which change only in push. Whatever
// select merely previewed on a cube that was not pushed is undone here.
void c_game_10_quick::F_reset_pan(bool b_block, bool b_edge, bool b_player) {
    if (b_block)
        for (auto& c : g_blocks) {
            if (!c) continue;
            show_side(*c, c->tag());
            c->transform().set_local_scale(glm::vec3(1));
            const auto* b = c->get_component<c_game_10_block>();
            if (engine::Object* head = head_of(*c); head && b)
                head->transform().set_local_euler_angles(b->v_angle);
        }
    if (b_edge)
        for (auto& m : g_edges)
            if (m) m->set_active(false);
    if (b_player)
        for (auto& p : g_players)
            if (p) p->set_active(false);
}

void c_game_10_quick::F_pan_start(glm::vec2 v) {
    engine::Object* o = F_raycast(v);
    if (!o) return;
    if (o->tag() == "3") {
        // A marker pushes only while a cube waits for it: a second marker during the slide
        // would start the push over with cubes still on their way.
        if (phase == "select_block" && g_select) push(*o);
    } else if (F_check_selectable(*o)) {
        select(*o);
    }
}

void c_game_10_quick::push(const engine::Object& marker) {
    F_sound("ssk");
    l_pushs.clear();
    if (g_blink) g_blink->set_active(false);
    engine::Object& sel = *g_select;
    // The name still gives the cell the cube was taken from, although the cube moves to the marker
    // on the next line. The loop below relies on this to find the hole.
    const glm::ivec2 s = F_xy(sel.name());
    sel.transform().set_position(marker.transform().position());
    sel.transform().set_local_scale(glm::vec3(1));
    // The previewed angle, side and layer become the cube's own here. Without this the F_reset_pan
    // of the next turn would draw the old side and dot again.
    if (auto* b = sel.get_component<c_game_10_block>()) b->v_angle = v_select_angle;
    sel.set_tag(st_select_tag);
    sel.set_layer(in_select_layer);
    const Push p = push_of(marker.name());
    st_select_direct = p.direct;
    // From the end the cube re-enters to the hole it left.
    const glm::ivec2 end = p.step.x != 0 ? glm::ivec2(p.step.x > 0 ? -2 : 2, s.y)
                                         : glm::ivec2(s.x, p.step.y > 0 ? -2 : 2);
    // Collects the cubes from the entry end up to the hole; those beyond it stay put. With the
    // cube taken from "-2,1" and pushed up from "-2,-3", the cells are z = -2, -1, 0 and 1, the
    // last being the selected cube itself, found under its old name.
    for (int i = 0; i < 5; ++i) {
        const glm::ivec2 at = end + p.step * i;
        if (engine::Object* c = cube(at.x, at.y))
            if (auto* a = c->get_component<engine::Animation>()) l_pushs.push_back(a);
        if (at == s) break;
    }
    for (auto& a : l_pushs)
        if (a) a->play(st_select_direct);
    phase = "move_block";
}

// A first touch previews the cube for the seat on turn and shows its markers. With four players,
// touching the same cube again only switches which partner the dot names.
void c_game_10_quick::select(engine::Object& o) {
    engine::Object* head = head_of(o);
    if (entry == 4 && g_select == &o) {
        // The dot turns to the teammate, who alone may take the cube next.
        v_select_angle.y -= 180;
        if (head) head->transform().set_local_euler_angles(v_select_angle);
        // Switches between the two partners' layers: seat 1 goes from 11 to 13, and then, as 15
        // exceeds 13, back to 11. The cube's own layer stays at turn + 10 until the push, so it
        // remains selectable meanwhile.
        in_select_layer = in_select_layer + 2 > 13 ? in_select_layer - 2 : in_select_layer + 2;
    } else {
        F_reset_pan(true, true, false);
        // A quarter turn per seat, matching the indicators: seat 3 gives -270, the same direction
        // seat 1 reaches with -90 - 180.
        v_select_angle = {0, static_cast<float>(turn) * -90.0f, 0};
        if (head) head->transform().set_local_euler_angles(v_select_angle);
        in_select_layer = turn + 10;
        o.set_layer(in_select_layer);
        st_select_tag = turn % 2 == 1 ? "2" : "1";
        // Only the picture changes; the tag waits for push, so choosing another cube leaves this
        // one as it was.
        show_side(o, st_select_tag);
        if (entry == 4)
            set_info(f_text("같은 블럭을 계속 눌러서 방향을 바꿀 수 있습니다.") +
                     f_text("같은 편이 선택할때 점이 가리키는 플레이어만 선택할 수 있습니다."));
        const glm::ivec2 s = F_xy(o.name());
        const std::string sx = std::to_string(s.x), sz = std::to_string(s.y);
        // A marker next to the cube's own cell stays hidden, since a push from there would put the
        // cube straight back. An edge cube at (-2, 1) gets "-2,3", "-2,-3" and "3,1"; a corner at
        // (2, 2) gets only "2,-3" and "-3,2".
        if (s.y != 2) show_marker(sx + ",3");
        if (s.y != -2) show_marker(sx + ",-3");
        if (s.x != 2) show_marker("3," + sz);
        if (s.x != -2) show_marker("-3," + sz);
    }
    o.transform().set_local_scale(v_block);
    g_select = &o;
}

void c_game_10_quick::show_marker(const std::string& name) {
    if (engine::Object* m = t_edge ? t_edge->find_child(name) : nullptr) m->set_active(true);
}

void c_game_10_quick::show_side(engine::Object& cube, const std::string& tag) {
    engine::Object* mesh = cube.find_child("mesh");
    auto* r = mesh ? mesh->get_component<engine::MeshRenderer>() : nullptr;
    auto sprite = resources().load<engine::Sprite>(side_picture(tag, entry));
    if (r && sprite) r->material().texture = sprite->image;
}

void c_game_10_quick::set_info(const std::string& text) {
    if (auto* t = t_info ? t_info->get_component<engine::ui::Text>() : nullptr) t->text = text;
}

// Finds a cube by its name, so the answer is right only while names match cells. During a slide
// they are out of date, and while finish_push renames cubes one by one two may share a name; it
// therefore works from l_pushs.
engine::Object* c_game_10_quick::cube(int x, int z) const {
    return t_block ? t_block->find_child(std::to_string(x) + "," + std::to_string(z)) : nullptr;
}

engine::Object* c_game_10_quick::F_raycast(glm::vec2 v) {
    return engine::Physics::pick(scene(), v);
}

void c_game_10_quick::F_sound(const std::string& name) {
    if (as0) shell::play_clip(*as0, shell::wav(*this, name));
}

void c_game_10_quick::F_particle(const std::string& name, glm::vec3 position, glm::vec3 rotation,
                                 float scale) {
    shell::spawn_effect(scene(), name, position, rotation, scale);
}

std::string c_game_10_quick::f_text(const std::string& key) const {
    return ct ? ct->f_text(key) : shell::local_text(*this, key);
}

}  // namespace games::quick_five
