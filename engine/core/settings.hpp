#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

/// The persistent key-value store of one device: integers and strings by key. Unset keys read
/// 0 or ""; every write is committed at once (WAL, synchronous NORMAL) and survives a crash.
class Settings {
  public:
    /// Opens or creates the store file; an empty path keeps the store in memory only.
    Settings(const std::filesystem::path& file, Log& log);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    int get_int(std::string_view key, int fallback = 0) const;
    std::string get_string(std::string_view key, std::string_view fallback = "") const;
    float get_float(std::string_view key, float fallback = 0) const;
    void set_int(std::string_view key, int value);
    void set_string(std::string_view key, std::string_view value);
    void set_float(std::string_view key, float value);
    bool has_key(std::string_view key) const;
    void delete_key(std::string_view key);
    void delete_all();

  private:
    using Value = std::variant<std::int64_t, std::string, double>;
    void store(std::string_view key, const Value& v);
    void load_all();
    bool exec(const char* sql);

    Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    std::map<std::string, Value, std::less<>> cache_;
};

}  // namespace engine
