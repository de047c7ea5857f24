/*
 * Reads the command line from left to right into an Options value and stops at the first fault,
 * with its message in error. Options that take a value consume the argument after them, and a
 * repeated option overwrites the earlier one. Numbers and the backend address are checked here,
 * while scene names and files are left for the program to check when it uses them. Rules that join
 * two options are tested after the loop, so their order on the command line doesn't matter.
 */
#include "app/options.hpp"

#include <charconv>

#include "app/backend_address.hpp"

namespace app {

namespace {
// The whole text must be one number that fits T: "12x" stops before the end, and "", " 5" and "+5"
// don't parse. The type decides the range, so "-1" fails for an unsigned seed. On "12x" out is
// already 12, so callers must drop it when this returns false.
template <class T>
bool parse_number(const std::string& s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

const char* usage() {
    return "usage: partygames [options]\n"
           "  --headless          run without a window (fixed 1/60 s frames)\n"
           "  --frames N          stop after N frames\n"
           "  --scene NAME        the scene to open (default: main)\n"
           "  --data-dir DIR      settings, device identifier and logs (default: the user's\n"
           "                      XDG data folder)\n"
           "  --seed N            seed of the device's random numbers\n"
           "  --input FILE        play a script of timed clicks, touches, keys and text\n"
           "  --backend ADDR      partyd at ADDR (host or host:port) instead of the settings'\n"
           "                      address or, by default, a service inside the program\n"
           "  --screenshot FILE   draw offscreen (no display needed) and write frame N of\n"
           "                      --frames N as a PNG\n"
           "  --help              show this text\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop doesn't read it again as an option. The next
        // argument is taken whatever it looks like: "--scene --headless" asks for a scene named
        // "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Reading goes on after this, so "--help --bogus" still ends as an unknown option.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            std::int64_t n = 0;
            if (!value(v)) return std::nullopt;
            // The type is signed, so "-1" parses and needs its own test; 0 is allowed.
            if (!parse_number(v, n) || n < 0) {
                error = "--frames needs a whole number of 0 or more, not \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.data_dir = v;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parse_number(v, o.seed)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seed_given = true;
        } else if (a == "--input") {
            if (!value(v)) return std::nullopt;
            o.input = v;
        } else if (a == "--backend") {
            if (!value(o.backend)) return std::nullopt;
            std::string fault;
            // The endpoint is thrown away: this only reports a bad address early. The text is kept
            // and parsed again when a client is made, where the settings may supply another
            // default port.
            if (!parse_backend_address(o.backend, kDefaultBackendPort, fault)) {
                error = "--backend \"" + o.backend + "\": " + fault;
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    // The picture is of the last frame drawn, so a run needs an end and at least one frame;
    // --frames 0 would draw none.
    if (!o.screenshot.empty() && (!o.frames || *o.frames < 1)) {
        error = "--screenshot needs --frames N with N of 1 or more";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
