/*
 * Drives a two-line message display by counting frames. The print calls write both lines at once
 * and start a countdown; update runs it down, blanks the lines and then starts a chained message.
 * A delayed message has its own count but ends up on the same lines, so it replaces what is up.
 * Once f_print_end has set gameend, update and the print calls return at once.
 */
#include "games/puzzle/table_baseball/text_print.hpp"

#include <array>
#include <utility>

#include "engine/core/device.hpp"
#include "engine/ui/text.hpp"
#include "platform/app/app_services.hpp"

namespace games::table_baseball {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kKorean{{
    {"OUT!", "아웃!"},
    {"FOUL", "파울"},
    {"STRIKE!", "스트라이크!"},
    {"BALL", "볼"},
    {"3OUT Change!!", "쓰리아웃체인지!!"},
    {"3Strike OUT!!", "삼진아웃!!"},
    {"BH!!", "루타!!"},
    {"4BALL", "포볼"},
    {"HOMERUN!!!", "홈런!!!"},
    {"TOP", "회초"},
    {"BOTTOM", "회말"},
}};

void put(const engine::Ref<engine::ui::Text>& line, const std::string& s, glm::vec4 c) {
    if (auto* t = line.get()) {
        t->text = s;
        t->color = c;
    }
}

}  // namespace

void text_print::awake() {
    // Read as the display is made, before the controller's start shows the first half. The device's
    // own language decides, not the language chosen in the menu.
    const auto* app = device().service<platform::AppServices>();
    native = app && app->device_language() == "Korean";
}

// Compares the whole text: on a Korean device "FOUL" is replaced, while "3 Batter" has no row and
// comes back unchanged.
std::string text_print::fl(std::string_view v) const {
    if (native)
        for (const auto& [english, korean] : kKorean)
            if (english == v) return std::string(korean);
    return std::string(v);
}

void text_print::update() {
    if (gameend) return;
    // The count runs only while a message is up; set to 80, it reaches 0 on the 80th update.
    if (show && --showtime <= 0) {
        show = false;
        set_lines("", "", kBlack);
        if (next) {
            next = false;
            f_print(nexts, nextc);
        }
    }
    // Runs after the block above, so if both counts end in one frame the delayed text replaces the
    // chained one just started.
    if (show_after && --aftertime <= 0) {
        show_after = false;
        f_print(afterstring);
    }
}

void text_print::set_lines(const std::string& s1, const std::string& s2, glm::vec4 c) {
    put(text_1p, s1, c);
    put(text_2p, s2, c);
}

void text_print::f_print(const std::string& s) {
    f_print(s, kBlack);
}

void text_print::f_print(const std::string& s, glm::vec4 c) {
    if (gameend) return;
    set_lines(s, s, c);
    show = true;
    showtime = kShowFrames;
}

void text_print::f_print(const std::string& s1, const std::string& s2, glm::vec4 c) {
    if (gameend) return;
    f_print(s1, c);
    next = true;
    nexts = s2;
    nextc = c;
}

void text_print::f_print_end(const std::string& s1, const std::string& s2, bool stay) {
    if (gameend) return;
    set_lines(s1, s2, kBlack);
    // With show off, update does not blank these texts, so even without stay they remain until
    // another print replaces them.
    show = false;
    next = false;
    show_after = false;
    gameend = stay;
}

void text_print::f_textbatter(int side, int n) {
    if (gameend) return;
    const std::string s = std::to_string(n) + " Batter";
    set_lines(side == 1 ? s : "", side == 1 ? "" : s, kBlack);
    show = true;
    showtime = kShowFrames;
}

void text_print::f_print_after(const std::string& s) {
    if (gameend) return;
    show_after = true;
    aftertime = kShowFrames;
    afterstring = s;
}

}  // namespace games::table_baseball
