/*
 * Fills a PartydConfig from three layers: the defaults already in the struct, then a JSON file,
 * then the command line. The command line is read twice, first to find and apply the file and then
 * for the other options, so the order in which they are typed does not decide which wins. Each
 * step returns false and puts its reason in error. A failure can leave earlier entries applied, so
 * the config should then not be used.
 */
#include "server/partyd_config.hpp"

#include <charconv>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace server {

namespace {

// False means the file could not be opened; an empty file succeeds with empty text. Binary mode
// keeps the bytes as they are.
bool read_file(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool parse_port(std::string_view text, std::uint16_t& port) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached, so "80x" is refused, as is empty text. Testing the range before the
    // cast matters: 65536 would otherwise become 0, which lets the system choose a port. On
    // failure port keeps its value.
    if (ec != std::errc() || end != text.data() + text.size() || value > 65535) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

bool load_cards(const std::filesystem::path& path, PartydConfig& config, std::string& error) {
    std::string text;
    if (!read_file(path, text)) {
        error = "cannot read the card file " + path.string();
        return false;
    }
    // On failure parse_cards leaves its reason in error, and the path is put in front of it. The
    // cards in config are replaced only once the whole text has parsed.
    auto cards = parse_cards(text, error);
    if (!cards) {
        error = path.string() + ": " + error;
        return false;
    }
    config.service.cards = std::move(*cards);
    return true;
}

}  // namespace

// The defaults and setting names here are repeated by hand. They must follow PartydConfig's
// initial values and the keys apply_partyd_config accepts.
std::string partyd_usage() {
    return "usage: partyd [options]\n"
           "Serves the game backend (accounts, matching, in-game rooms) over WebSocket.\n"
           "  --help            show this text\n"
           "  --config FILE     JSON settings (address, port, public_address, data_dir, cards,\n"
           "                    max_message_bytes, messages_per_second, message_burst,\n"
           "                    idle_seconds, ping_interval_seconds, ping_timeout_seconds,\n"
           "                    room_join_seconds, login_seconds, password_ops,\n"
           "                    password_mem_kib, max_pending_hashes,\n"
           "                    login_failures_per_account_and_address,\n"
           "                    login_failures_per_account, login_failures_per_address,\n"
           "                    max_queued_bytes, max_connections,\n"
           "                    max_connections_per_address, io_threads, hash_threads)\n"
           "  --data-dir DIR    folder of the database partyd.sqlite (default ./partyd-data)\n"
           "  --address IP      address to listen on (default 127.0.0.1)\n"
           "  --port N          port to listen on, 0 lets the system choose (default 7350)\n"
           "Once listening, partyd prints \"partyd listening on ADDRESS:PORT\".\n";
}

bool apply_partyd_config(const std::string& json_text, const std::filesystem::path& base_dir,
                         PartydConfig& config, std::string& error) {
    // The false turns off exceptions, so bad syntax gives a discarded value. That is not an object
    // either, so it ends in the same message as a valid array or number.
    auto j = nlohmann::json::parse(json_text, nullptr, false);
    if (!j.is_object()) {
        error = "the configuration is not a JSON object";
        return false;
    }
    ServiceOptions& s = config.service;
    // A value of the wrong JSON type makes get throw, and the one handler below covers all the
    // settings. Entries applied before it stay applied.
    try {
        for (auto& [key, value] : j.items()) {
            // Paths are joined to base_dir: "cards.json" under /etc/partyd becomes
            // /etc/partyd/cards.json, while an absolute path replaces the base. password_mem_kib
            // is stored in bytes, so 65536 becomes 67108864.
            if (key == "address")
                config.address = value.get<std::string>();
            else if (key == "port")
                config.port = value.get<std::uint16_t>();
            else if (key == "public_address")
                config.public_address = value.get<std::string>();
            else if (key == "data_dir")
                config.data_dir = base_dir / value.get<std::string>();
            else if (key == "cards") {
                // load_cards has already written the reason, so error is left as it is.
                if (!load_cards(base_dir / value.get<std::string>(), config, error)) return false;
            } else if (key == "max_message_bytes")
                s.max_message_bytes = value.get<std::size_t>();
            else if (key == "messages_per_second")
                s.messages_per_second = value.get<double>();
            else if (key == "message_burst")
                s.message_burst = value.get<double>();
            else if (key == "idle_seconds")
                s.idle_seconds = value.get<double>();
            else if (key == "ping_interval_seconds")
                s.ping_interval_seconds = value.get<double>();
            else if (key == "ping_timeout_seconds")
                s.ping_timeout_seconds = value.get<double>();
            else if (key == "room_join_seconds")
                s.room_join_seconds = value.get<double>();
            else if (key == "login_seconds")
                s.login_seconds = value.get<double>();
            else if (key == "max_pending_hashes")
                s.max_pending_hashes = value.get<std::size_t>();
            else if (key == "login_failures_per_account_and_address")
                s.login_failures_per_account_and_address = value.get<int>();
            else if (key == "login_failures_per_account")
                s.login_failures_per_account = value.get<int>();
            else if (key == "login_failures_per_address")
                s.login_failures_per_address = value.get<int>();
            else if (key == "max_queued_bytes")
                config.transport.max_queued_bytes = value.get<std::size_t>();
            else if (key == "max_connections")
                config.transport.max_connections = value.get<std::size_t>();
            else if (key == "max_connections_per_address")
                config.transport.max_connections_per_address = value.get<std::size_t>();
            else if (key == "io_threads")
                config.transport.io_threads = value.get<unsigned>();
            else if (key == "hash_threads")
                config.transport.hash_threads = value.get<unsigned>();
            else if (key == "password_ops")
                s.hash_cost.ops = value.get<unsigned long long>();
            else if (key == "password_mem_kib")
                s.hash_cost.mem_bytes = value.get<std::size_t>() * 1024;
            else {
                error = "unknown setting \"" + key + "\"";
                return false;
            }
        }
    } catch (const nlohmann::json::exception& e) {
        error = std::string("a setting has the wrong type: ") + e.what();
        return false;
    }
    return true;
}

bool parse_partyd_command_line(int argc, const char* const* argv, PartydConfig& config,
                               std::string& error) {
    // Skips the program name, so argc must be at least 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    // The configuration file goes first, so that the other options override its entries.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--config") {
            // The loop bound passes over a --config that comes last; the second pass reports its
            // missing value. If several files are named they are applied in turn, and a later one
            // overrides the keys it shares with an earlier one.
            std::filesystem::path file = args[i + 1];
            std::string text;
            if (!read_file(file, text)) {
                error = "cannot read the configuration file " + file.string();
                return false;
            }
            // Relative paths in the file start from the file's own folder, so "data" in
            // conf/partyd.json means conf/data. A --data-dir value is taken as typed and so
            // depends on the working directory.
            if (!apply_partyd_config(text, file.parent_path(), config, error)) {
                // A card file's error already carries its own path, so the message then names both
                // files, the configuration first.
                error = file.string() + ": " + error;
                return false;
            }
        }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on, so a wrong option after --help still makes the call fail.
            config.show_help = true;
            continue;
        }
        // Tested before the value is looked for, so an unknown option at the end is called unknown
        // rather than short of a value.
        if (a != "--config" && a != "--data-dir" && a != "--port" && a != "--address") {
            error = "unknown option " + a;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        // Stepping over the value keeps it from being read as an option, even if it starts with
        // dashes. A --config matches none of the branches below, its file having been applied in
        // the first pass.
        const std::string& v = args[++i];
        if (a == "--data-dir")
            config.data_dir = v;
        else if (a == "--address")
            config.address = v;
        else if (a == "--port" && !parse_port(v, config.port)) {
            error = "--port needs a number from 0 to 65535";
            return false;
        }
    }
    return true;
}

}  // namespace server
