#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine::ui {
class Text;
}

namespace games::table_baseball {

inline constexpr glm::vec4 kBlack{0, 0, 0, 1};
inline constexpr glm::vec4 kBlue{0.1f, 0.25f, 0.95f, 1};
inline constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1};

/// The message display: one line on each player's half. A message stays 80 frames; a chained
/// one follows it, a delayed one comes 80 frames after it was asked for. The texts are the
/// game's own English ones, in Korean on a Korean device whatever language is stored.
struct text_print : engine::Behaviour<text_print> {
    static constexpr int kShowFrames = 80;

    /// The message line on player 1's and on player 2's half.
    engine::Ref<engine::ui::Text> text_1p, text_2p;
    /// Frames the shown message has left.
    int showtime = kShowFrames;
    bool show = false;
    /// A chained message waits, with its text and colour.
    bool next = false;
    std::string nexts;
    glm::vec4 nextc = kBlack;
    /// The device's language is Korean.
    bool native = false;
    /// A delayed message waits aftertime frames.
    bool show_after = false;
    int aftertime = kShowFrames;
    std::string afterstring;
    /// The final texts are up: they stay, and nothing else is shown.
    bool gameend = false;

    void awake() override;
    void update() override;

    /// The text in the shown language.
    std::string fl(std::string_view v) const;
    void f_print(const std::string& s);
    void f_print(const std::string& s, glm::vec4 c);
    /// s1 for 80 frames, then s2 for 80 frames, both in c.
    void f_print(const std::string& s1, const std::string& s2, glm::vec4 c);
    /// s1 on line 1, s2 on line 2, in black; with stay set they are the final texts.
    void f_print_end(const std::string& s1, const std::string& s2, bool stay);
    /// n + " Batter" on the batting side's line (side 1 or 2) for 80 frames.
    void f_textbatter(int side, int n);
    /// s shown 80 frames from now.
    void f_print_after(const std::string& s);

  private:
    void set_lines(const std::string& s1, const std::string& s2, glm::vec4 c);
};

}  // namespace games::table_baseball
