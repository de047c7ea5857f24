#pragma once
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The engine log: the developer console, never shown to players. Writes to standard error
/// and to a file, and keeps the recent lines so that tests can read what was reported.
class Log {
  public:
    enum class Level { Info, Warning, Error };

    explicit Log(const std::filesystem::path& file = {}, bool echo = true);

    void info(std::string_view text) { write(Level::Info, text); }
    void warn(std::string_view text) { write(Level::Warning, text); }
    void error(std::string_view text) { write(Level::Error, text); }
    void write(Level level, std::string_view text);

    /// The most recent lines, oldest first.
    const std::deque<std::string>& recent() const { return recent_; }
    /// True when a recent line contains the text.
    bool contains(std::string_view text) const;
    /// How many errors have been written since the start.
    int error_count() const { return errors_; }

  private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FileCloser> file_;
    bool echo_;
    std::deque<std::string> recent_;
    int errors_ = 0;
};

}  // namespace engine
