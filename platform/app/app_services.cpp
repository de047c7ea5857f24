/*
 * Answers questions about the device and carries out actions that reach beyond the game, such as
 * opening an address or quitting. The device identifier is worked out on the first call, then kept
 * in memory, and also on disk when a data directory is set. In headless mode addresses are
 * recorded and logged, but no program is started.
 */
#include "platform/app/app_services.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>

// POSIX leaves declaring environ to the program; it is passed on so that the child gets the same
// environment.
extern char** environ;

namespace platform {

std::string language_of_locale(const std::string& locale) {
    static const std::map<std::string, std::string> names = {
        {"ko", "Korean"},  {"ja", "Japanese"},   {"en", "English"},    {"fr", "French"},
        {"de", "German"},  {"es", "Spanish"},    {"it", "Italian"},    {"pt", "Portuguese"},
        {"ru", "Russian"}, {"zh", "Chinese"},    {"nl", "Dutch"},      {"pl", "Polish"},
        {"sv", "Swedish"}, {"tr", "Turkish"},    {"vi", "Vietnamese"}, {"th", "Thai"},
        {"ar", "Arabic"},  {"id", "Indonesian"},
    };
    // "ko_KR.UTF-8" is cut to "ko" and found in the table; "C.UTF-8" becomes "c", which counts as
    // English. Another code that is not in the table gives "Unknown".
    std::string code = locale.substr(0, locale.find_first_of("_.@"));
    for (auto& ch : code)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto it = names.find(code);
    return it == names.end()
               ? (code == "c" || code == "posix" || code.empty() ? "English" : "Unknown")
               : it->second;
}

AppServices::AppServices(Options options, engine::Log& log, std::function<void()> quit)
    : options_(std::move(options)), log_(log), quit_(std::move(quit)) {}

std::string AppServices::version() const {
    return PG_VERSION;
}

std::string AppServices::device_language() const {
    if (options_.language) return *options_.language;
    // The same precedence as the C library: LC_ALL, then LC_MESSAGES, then LANG.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable set to an empty string counts as unset. The first non-empty one decides, even
        // when its language is unknown.
        if (v && *v) return language_of_locale(v);
    }
    return "English";
}

const std::string& AppServices::device_id() {
    if (!device_id_.empty()) return device_id_;
    std::filesystem::path file = options_.data_dir / "device_id";
    if (!options_.data_dir.empty()) {
        std::ifstream in(file);
        std::getline(in, device_id_);
    }
    // Only the length is checked, so a missing, empty or shortened file leads to a new identifier.
    if (device_id_.size() == 32) return device_id_;
    std::random_device rd;
    static const char hex[] = "0123456789abcdef";
    device_id_.clear();
    for (int i = 0; i < 32; ++i)
        device_id_ += hex[rd() % 16];
    if (!options_.data_dir.empty()) {
        std::error_code ec;
        // The error code form does not throw. If the file then cannot be opened, that is logged
        // below and the new identifier still serves this run.
        std::filesystem::create_directories(options_.data_dir, ec);
        std::ofstream out(file, std::ios::trunc);
        out << device_id_ << '\n';
        if (!out) log_.error("cannot store the device identifier in " + file.string());
    }
    return device_id_;
}

void AppServices::open_url(const std::string& url) {
    opened_.push_back(url);
    log_.info("open address " + url);
    if (options_.headless) return;
    // Started without a shell, so nothing in the address is ever run as a command.
    pid_t pid = 0;
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    // posix_spawnp returns the error number itself, with 0 for success.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log_.error("cannot start xdg-open for " + url);
        return;
    }
    // Reap it without blocking the frame; xdg-open returns at once.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
}

void AppServices::quit() {
    log_.info("quit requested");
    // Calling an empty std::function would throw, so a missing handler leaves only the log entry.
    if (quit_) quit_();
}

}  // namespace platform
