/*
 * Turns each report into one "level: text" line and hands it to standard error, an append-mode
 * file and a bounded in-memory queue that contains() searches.
 */
#include "engine/core/log.hpp"

#include <iostream>

namespace engine {

namespace {
constexpr std::size_t kRecentLines = 512;

const char* level_name(Log::Level level) {
    switch (level) {
        case Log::Level::Info:
            return "info";
        case Log::Level::Warning:
            return "warning";
        case Log::Level::Error:
            return "error";
    }
    return "?";
}
}  // namespace

Log::Log(const std::filesystem::path& file, bool echo) : echo_(echo) {
    if (!file.empty()) {
        std::error_code ec;
        // The error_code form keeps a failure from throwing. If fopen then fails too, file_ stays
        // null and write() skips the file.
        std::filesystem::create_directories(file.parent_path(), ec);
        file_.reset(std::fopen(file.c_str(), "a"));
    }
}

void Log::write(Level level, std::string_view text) {
    std::string line = std::string(level_name(level)) + ": " + std::string(text);
    if (level == Level::Error) ++errors_;
    if (echo_) std::cerr << line << '\n';
    if (file_) {
        std::fputs(line.c_str(), file_.get());
        std::fputc('\n', file_.get());
        // Flushed per line, so earlier lines have left the process buffer if it ends abruptly.
        std::fflush(file_.get());
    }
    recent_.push_back(std::move(line));
    // Each write adds one line, so dropping one is enough to hold the limit.
    if (recent_.size() > kRecentLines) recent_.pop_front();
}

bool Log::contains(std::string_view text) const {
    for (const auto& l : recent_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
