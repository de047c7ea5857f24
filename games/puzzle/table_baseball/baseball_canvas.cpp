// Table baseball's screen: player 1's half below, player 2's above and turned to face across
// the device. Each half carries its count lamps, the score line, the inning label, its lines of
// the message and of the batter label and its result picture, on light plates beside the
// field. The pitch clock stands beside the field in the middle, the bonus score of the
// computer game on player 1's half.
#include "games/puzzle/table_baseball/baseball_canvas.hpp"

#include <string>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "games/puzzle/table_baseball/baseball_assets.hpp"
#include "games/puzzle/table_baseball/play2_play.hpp"
#include "games/puzzle/table_baseball/text_print.hpp"
#include "shell/back/back_builders.hpp"

namespace games::table_baseball {

namespace ui = engine::ui;
using glm::vec2;
using glm::vec4;

namespace {

const vec4 kPlate{1, 1, 1, 0.82f};
const vec4 kLampGrey{0.55f, 0.55f, 0.55f, 1};
constexpr float kLamp = 30;

/// A place on player 1's half, or the same place turned about the screen's middle for player 2.
struct Side {
    int player;
    vec2 at(vec2 p) const { return player == 0 ? p : -p; }
    float roll() const { return player == 0 ? 0.0f : 180.0f; }
};

ui::Text& add_line(engine::Object& canvas, const std::string& name, const Side& side, vec2 at,
                   vec2 size, float font, const std::string& text = "") {
    auto& t = ui::add_text(canvas, name, text, {{0.5f, 0.5f}, side.at(at), size}, font);
    t.wrap = false;
    t.color = kBlack;
    t.object().transform().set_local_euler_angles({0, 0, side.roll()});
    return t;
}

void add_plate(engine::Object& canvas, const Side& side, vec2 at, vec2 size) {
    ui::add_picture(canvas, "plate", {{0.5f, 0.5f}, side.at(at), size}, "texture/white", kPlate);
}

/// The rows B, S and O of the count, each a letter and its lamps.
void add_lamps(engine::Object& canvas, const Side& side, play2_play::Lamps& lamps,
               const std::string& p) {
    struct Row {
        const char* letter;
        const char* name;
        std::size_t count;
        float y;
    };
    const Row rows[3] = {{"B", "ball", 3, -150}, {"S", "strike", 2, -192}, {"O", "out", 2, -234}};
    for (const Row& row : rows) {
        add_line(canvas, std::string("te_") + row.name + p, side, {-540, row.y}, {40, 36}, 30,
                 row.letter);
        for (std::size_t i = 0; i < row.count; ++i) {
            const vec2 at{-500 + 40 * static_cast<float>(i), row.y};
            auto& lamp = ui::add_picture(canvas, p + "_" + row.name + std::to_string(i + 1),
                                         {{0.5f, 0.5f}, side.at(at), vec2(kLamp)}, "texture/circle",
                                         kLampGrey);
            auto& slot = row.letter[0] == 'B'   ? lamps.ball[i]
                         : row.letter[0] == 'S' ? lamps.strike[i]
                                                : lamps.out[i];
            slot = &lamp;
        }
    }
}

/// One player's half: the left plate with the inning, the count and the score, the right plate
/// with the message and the batter label, the result picture over the field (clear of the
/// return button in the lower middle).
void build_half(engine::Object& canvas, play2_play& ctl, const Side& side, text_print& message,
                text_print& batter) {
    const std::string p = side.player == 0 ? "r1" : "r2";
    add_plate(canvas, side, {-470, -195}, {220, 250});
    auto& turn = add_line(canvas, "t_turn" + std::to_string(side.player + 1), side, {-470, -100},
                          {200, 44}, 36);
    add_lamps(canvas, side, side.player == 0 ? ctl.r1 : ctl.r2, p);
    auto& score = add_line(canvas, "t_score" + std::to_string(side.player + 1), side, {-470, -282},
                           {210, 36}, 28, "1P 0 : 0 2P");
    add_plate(canvas, side, {440, -200}, {360, 140});
    auto& line = add_line(canvas, "text_" + std::to_string(side.player + 1) + "p", side,
                          {440, -180}, {350, 50}, 36);
    auto& label = add_line(canvas, "batter_" + std::to_string(side.player + 1) + "p", side,
                           {440, -238}, {350, 34}, 26);
    auto& picture = ui::add_picture(canvas, "image" + std::to_string(side.player + 1) + "p",
                                    {{0.5f, 0.5f}, side.at({0, -95}), {170, 170}}, kWinSprite);
    picture.object().transform().set_local_euler_angles({0, 0, side.roll()});
    picture.object().set_active(false);
    if (side.player == 0) {
        ctl.t_turn1 = &turn;
        ctl.t_score1 = &score;
        ctl.image1p = &picture;
        message.text_1p = &line;
        batter.text_1p = &label;
    } else {
        ctl.t_turn2 = &turn;
        ctl.t_score2 = &score;
        ctl.image2p = &picture;
        message.text_2p = &line;
        batter.text_2p = &label;
    }
}

}  // namespace

void build_canvas(engine::Scene& s, play2_play& ctl) {
    engine::Object& canvas = ui::add_canvas(s).object();
    engine::Object& texts = s.create("texts");
    auto& message = texts.add_component<text_print>();
    engine::Object& labels = s.create("t_batter");
    auto& batter = labels.add_component<text_print>();
    build_half(canvas, ctl, Side{0}, message, batter);
    build_half(canvas, ctl, Side{1}, message, batter);
    ctl.texts = &texts;
    ctl.t_batter = &labels;
    ctl.win = kWinSprite;
    ctl.lose = kLoseSprite;
    auto& clock = add_line(canvas, "t_time", Side{0}, {440, 0}, {120, 90}, 80);
    clock.color = kRed;
    ctl.t_time = &clock;
    ctl.t_1pscore = &add_line(canvas, "t_1pscore", Side{0}, {440, -300}, {300, 40}, 30, "score:0");
    shell::add_way_back(s);
}

}  // namespace games::table_baseball
