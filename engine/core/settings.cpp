/*
 * Keeps typed key-value settings in memory and mirrors each change to an SQLite database. Opening
 * loads the whole table into cache_, after which reads use the cache alone; store and the deletes
 * change the cache first and then the database. If the database cannot be opened, db_ and both
 * statements stay null, and the settings still work but last only as long as the object.
 */
#include "engine/core/settings.hpp"

#include <sqlite3.h>

#include "engine/core/log.hpp"

namespace engine {

namespace {
// Kinds as stored in the file's "kind" column.
constexpr int kInt = 0, kString = 1, kFloat = 2;
}  // namespace

Settings::Settings(const std::filesystem::path& file, Log& log) : log_(log) {
    std::string name = file.empty() ? ":memory:" : file.string();
    if (!file.empty()) {
        // The error code overload keeps a failure here from throwing; a missing folder then shows
        // up when the open below fails.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (sqlite3_open(name.c_str(), &db_) != SQLITE_OK) {
        log_.error("settings: cannot open " + name + ": " + sqlite3_errmsg(db_));
        // A failed open usually still yields a handle, which supplies the error text above and
        // must be closed.
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement fails.
    sqlite3_busy_timeout(db_, 2000);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec(
        "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
        "value)");
    // Prepared after the table exists, because preparing checks the table's name and columns.
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?, ?, ?)", -1,
                       &put_, nullptr);
    sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?", -1, &del_, nullptr);
    load_all();
}

Settings::~Settings() {
    // Statements go before the connection, since sqlite3_close refuses while any are open;
    // finalizing null does nothing.
    sqlite3_finalize(put_);
    sqlite3_finalize(del_);
    if (db_) sqlite3_close(db_);
}

bool Settings::exec(const char* sql) {
    if (!db_) return false;
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        log_.error(std::string("settings: ") + (err ? err : "failed") + " in " + sql);
        sqlite3_free(err);
        return false;
    }
    return true;
}

void Settings::load_all() {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &q, nullptr) !=
        SQLITE_OK)
        return;
    while (sqlite3_step(q) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        switch (sqlite3_column_int(q, 1)) {
            case kInt:
                cache_[key] = static_cast<std::int64_t>(sqlite3_column_int64(q, 2));
                break;
            case kFloat:
                cache_[key] = sqlite3_column_double(q, 2);
                break;
            // Any kind other than integer and float is read as text, and NULL becomes an empty
            // string.
            default: {
                auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
                cache_[key] = std::string(t ? t : "");
            }
        }
    }
    sqlite3_finalize(q);
}

void Settings::store(std::string_view key, const Value& v) {
    cache_[std::string(key)] = v;
    if (!put_) return;
    // A statement that has been stepped must be reset before new values can be bound.
    sqlite3_reset(put_);
    // The length is passed because a string_view need not end in a null character.
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<std::int64_t>(&v)) {
        sqlite3_bind_int(put_, 2, kInt);
        sqlite3_bind_int64(put_, 3, *i);
    } else if (auto* d = std::get_if<double>(&v)) {
        sqlite3_bind_int(put_, 2, kFloat);
        sqlite3_bind_double(put_, 3, *d);
    } else {
        const auto& s = std::get<std::string>(v);
        sqlite3_bind_int(put_, 2, kString);
        sqlite3_bind_text(put_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(put_) != SQLITE_DONE)
        log_.error("settings: cannot write \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
}

int Settings::get_int(std::string_view key, int fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    // A value of another kind is not converted: after set_float("volume", 1), get_int("volume", 7)
    // returns 7.
    auto* i = std::get_if<std::int64_t>(&it->second);
    return i ? static_cast<int>(*i) : fallback;
}

float Settings::get_float(std::string_view key, float fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    auto* d = std::get_if<double>(&it->second);
    return d ? static_cast<float>(*d) : fallback;
}

std::string Settings::get_string(std::string_view key, std::string_view fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::string(fallback);
    auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : std::string(fallback);
}

void Settings::set_int(std::string_view key, int value) {
    store(key, static_cast<std::int64_t>(value));
}
void Settings::set_float(std::string_view key, float value) {
    // Widening to double loses nothing, so the cast back in get_float gives the same float.
    store(key, static_cast<double>(value));
}
void Settings::set_string(std::string_view key, std::string_view value) {
    store(key, std::string(value));
}

bool Settings::has_key(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

void Settings::delete_key(std::string_view key) {
    auto it = cache_.find(key);
    if (it != cache_.end()) cache_.erase(it);
    if (!del_) return;
    sqlite3_reset(del_);
    sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(del_);
}

void Settings::delete_all() {
    cache_.clear();
    exec("DELETE FROM settings");
}

}  // namespace engine
