#include "server/store.hpp"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

namespace server {

namespace {

/// A prepared statement, finalized when it goes out of scope.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    Statement& bind(int index, std::string_view text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind_null(int index) {
        sqlite3_bind_null(stmt_, index);
        return *this;
    }
    int step() { return sqlite3_step(stmt_); }
    std::string text(int column) const {
        auto* p = sqlite3_column_text(stmt_, column);
        return p ? reinterpret_cast<const char*>(p) : "";
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

Store::Write write_result(int rc) {
    if (rc == SQLITE_DONE) return Store::Write::Ok;
    if (rc == SQLITE_CONSTRAINT) return Store::Write::Conflict;
    return Store::Write::Failed;
}

std::string ids_to_text(const std::vector<std::uint64_t>& ids) {
    return nlohmann::json(ids).dump();
}

std::vector<std::uint64_t> ids_from_text(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) return {};
    std::vector<std::uint64_t> out;
    for (auto& v : j)
        if (v.is_number_unsigned()) out.push_back(v.get<std::uint64_t>());
    return out;
}

}  // namespace

Store::Store(const std::filesystem::path& file) {
    std::string name = file.empty() ? ":memory:" : file.string();
    if (!file.empty() && file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // Read and write or nothing: SQLite would open a write-protected file for reading only,
    // and every write would fail later.
    bool ready = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr) == SQLITE_OK;
    if (!ready)
        error_ = sqlite3_errmsg(db_);
    else if (sqlite3_db_readonly(db_, "main") == 1)
        error_ = "the file is read-only", ready = false;
    if (ready) {
        sqlite3_busy_timeout(db_, 2000);
        // A file that is no database fails here, at its first read; nothing is written to it.
        ready = exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=NORMAL") &&
                exec(
                    "CREATE TABLE IF NOT EXISTS accounts(login_id TEXT PRIMARY KEY, "
                    "password_hash TEXT NOT NULL, nickname TEXT UNIQUE, in_date TEXT NOT NULL)") &&
                exec(
                    "CREATE TABLE IF NOT EXISTS match_results(room_token TEXT NOT NULL, "
                    "reporter TEXT NOT NULL, card TEXT NOT NULL, winners TEXT NOT NULL, "
                    "losers TEXT NOT NULL, reported_at TEXT NOT NULL DEFAULT "
                    "(strftime('%Y-%m-%dT%H:%M:%fZ','now')), PRIMARY KEY(room_token, reporter))");
    }
    if (!ready) {
        error_ = "cannot use " + name + ": " + error_;
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

Store::~Store() {
    if (db_) sqlite3_close(db_);
}

bool Store::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        error_ = err ? err : "failed";
        sqlite3_free(err);
        return false;
    }
    return true;
}

Store::Write Store::add_account(const Account& a) {
    if (!db_) return Write::Failed;
    Statement s(db_,
                "INSERT INTO accounts(login_id, password_hash, nickname, in_date) VALUES(?,?,?,?)");
    if (!s) return Write::Failed;
    s.bind(1, a.login_id).bind(2, a.password_hash).bind(4, a.in_date);
    if (a.nickname.empty())
        s.bind_null(3);
    else
        s.bind(3, a.nickname);
    return write_result(s.step());
}

std::optional<Account> Store::account(std::string_view login_id) {
    if (!db_) return std::nullopt;
    Statement s(db_,
                "SELECT login_id, password_hash, nickname, in_date FROM accounts WHERE login_id=?");
    if (!s) return std::nullopt;
    s.bind(1, login_id);
    if (s.step() != SQLITE_ROW) return std::nullopt;
    return Account{s.text(0), s.text(1), s.text(2), s.text(3)};
}

Store::Write Store::set_nickname(std::string_view login_id, std::string_view nickname) {
    if (!db_) return Write::Failed;
    Statement s(db_, "UPDATE accounts SET nickname=? WHERE login_id=?");
    if (!s) return Write::Failed;
    s.bind(1, nickname).bind(2, login_id);
    return write_result(s.step());
}

Store::Write Store::add_match_result(const MatchRecord& r) {
    if (!db_) return Write::Failed;
    Statement s(db_,
                "INSERT INTO match_results(room_token, reporter, card, winners, losers) "
                "VALUES(?,?,?,?,?) ON CONFLICT(room_token, reporter) DO UPDATE SET "
                "card=excluded.card, winners=excluded.winners, losers=excluded.losers");
    if (!s) return Write::Failed;
    s.bind(1, r.room_token).bind(2, r.reporter).bind(3, r.card);
    s.bind(4, ids_to_text(r.winners)).bind(5, ids_to_text(r.losers));
    return write_result(s.step());
}

std::vector<MatchRecord> Store::match_results(std::string_view room_token) {
    std::vector<MatchRecord> out;
    if (!db_) return out;
    Statement s(db_,
                "SELECT room_token, reporter, card, winners, losers FROM match_results "
                "WHERE room_token=? ORDER BY rowid");
    if (!s) return out;
    s.bind(1, room_token);
    while (s.step() == SQLITE_ROW)
        out.push_back(
            {s.text(0), s.text(1), s.text(2), ids_from_text(s.text(3)), ids_from_text(s.text(4))});
    return out;
}

}  // namespace server
