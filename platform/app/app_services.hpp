#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace platform {

/// Application services of the desktop: version, device language, platform, internet
/// reachability, device identifier, opening an address and quitting.
class AppServices {
  public:
    struct Options {
        std::filesystem::path data_dir;
        bool headless = true;
        /// Overrides the language read from the environment's locale (tests).
        std::optional<std::string> language;
        /// Overrides reachability (tests of the offline paths).
        std::optional<bool> reachable;
    };
    AppServices(Options options, engine::Log& log, std::function<void()> quit);

    std::string version() const;
    /// The name of the environment's language: "Korean", "Japanese", "English", "French"...
    std::string device_language() const;
    void set_language(std::optional<std::string> l) { options_.language = std::move(l); }
    /// Always "desktop" here.
    std::string platform() const { return "desktop"; }
    bool internet_reachable() const { return options_.reachable.value_or(true); }
    void set_reachable(std::optional<bool> r) { options_.reachable = r; }
    /// A random identifier made on first use and kept in the data folder.
    const std::string& device_id();
    /// Opens a web address in the user's browser; headless devices only log it.
    void open_url(const std::string& url);
    void quit();
    /// Addresses opened so far (tests read what a button opened).
    const std::vector<std::string>& opened_urls() const { return opened_; }

  private:
    Options options_;
    engine::Log& log_;
    std::function<void()> quit_;
    std::string device_id_;
    std::vector<std::string> opened_;
};

/// The language name for a POSIX locale string such as "ko_KR.UTF-8"; "English" for "C".
std::string language_of_locale(const std::string& locale);

}  // namespace platform
