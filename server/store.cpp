/*
 * Stores accounts, match reports and the outcome drawn from them in an SQLite file, or in memory
 * when the path is empty. The constructor restricts the file, opens it and brings the tables up to
 * date; if a step fails, db_ is null, error_ says why, and the later calls return Failed or
 * nothing. Clashes are decided by the primary keys and unique indexes rather than by a look
 * beforehand, and write_result() turns them into Conflict. A match report and the outcome it
 * changes are written in one transaction.
 */
#include "server/store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "server/names.hpp"

namespace server {

namespace {

/// A prepared statement, finalized when it goes out of scope.
class Statement {
  public:
    // A statement that cannot be prepared is null, and callers test for that before they bind.
    // Finalizing a null statement does nothing, so the destructor needs no test.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    // Parameters count from 1, while the columns read back below count from 0. SQLITE_TRANSIENT
    // makes SQLite copy the text, so a temporary such as the result of ids_to_text() may be gone
    // before step().
    Statement& bind(int index, std::string_view text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind_null(int index) {
        sqlite3_bind_null(stmt_, index);
        return *this;
    }
    Statement& bind(int index, std::int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    int step() { return sqlite3_step(stmt_); }
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    // NULL is read as an empty text, which is how an account without a nickname comes back.
    std::string text(int column) const {
        auto* p = sqlite3_column_text(stmt_, column);
        return p ? reinterpret_cast<const char*>(p) : "";
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// For writes, which return no rows: SQLITE_DONE is the success. Each kind of broken constraint
// counts as a conflict; a database that stays locked counts as a failure.
Store::Write write_result(int rc) {
    if (rc == SQLITE_DONE) return Store::Write::Ok;
    if (rc == SQLITE_CONSTRAINT) return Store::Write::Conflict;
    return Store::Write::Failed;
}

std::string ids_to_text(const std::vector<std::uint64_t>& ids) {
    return nlohmann::json(ids).dump();
}

// The reverse of ids_to_text(). The last argument of parse() turns exceptions off, so damaged text
// gives an empty list. Other entries are dropped: [7,-1,"x",9] gives 7 and 9.
std::vector<std::uint64_t> ids_from_text(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) return {};
    std::vector<std::uint64_t> out;
    for (auto& v : j)
        if (v.is_number_unsigned()) out.push_back(v.get<std::uint64_t>());
    return out;
}

/// Accounts and results are nobody else's business: the database (and with it its journal
/// files, which SQLite creates with the database's mode) is the owner's alone, and so is its
/// folder. A file that does not exist yet is made so before SQLite opens it.
void restrict_to_owner(const std::filesystem::path& file) {
    if (file.has_parent_path()) {
        struct stat st {};
        if (::stat(file.parent_path().c_str(), &st) == 0)
            ::chmod(file.parent_path().c_str(), st.st_mode & 0700);
    }
    // Only group and others lose their rights: a write-protected file stays write-protected.
    if (int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0)
        ::close(fd);
    // The mask takes rights away and adds none: 0644 becomes 0600, and a write-protected 0444
    // becomes 0400. The journal files are included because they may be left from an earlier run.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        auto path = file.string() + suffix;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) ::chmod(path.c_str(), st.st_mode & 0700);
    }
}

const char* status_name(MatchOutcome::Status s) {
    switch (s) {
        case MatchOutcome::Status::Agreed:
            return "agreed";
        case MatchOutcome::Status::Disputed:
            return "disputed";
        case MatchOutcome::Status::Reported:
            break;
    }
    return "reported";
}

// The reverse of status_name(). A text it does not know is read as Reported, the state that claims
// the least.
MatchOutcome::Status status_named(const std::string& name) {
    if (name == "agreed") return MatchOutcome::Status::Agreed;
    if (name == "disputed") return MatchOutcome::Status::Disputed;
    return MatchOutcome::Status::Reported;
}

}  // namespace

Store::Store(const std::filesystem::path& file) {
    std::string name = file.empty() ? ":memory:" : file.string();
    // An error here is not reported at once: if the folder is really missing, opening the file
    // fails below and gives the message.
    if (!file.empty() && file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!file.empty()) restrict_to_owner(file);
    // Read and write or nothing: SQLite would open a write-protected file for reading only,
    // and every write would fail later.
    bool ready = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr) == SQLITE_OK;
    if (!ready)
        error_ = sqlite3_errmsg(db_);
    else if (sqlite3_db_readonly(db_, "main") == 1)
        error_ = "the file is read-only", ready = false;
    if (ready) {
        // Another connection's lock is waited for up to 2 seconds before a call fails. The steps
        // below stop at the first failure, whose text exec() leaves in error_.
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
                    "(strftime('%Y-%m-%dT%H:%M:%fZ','now')), PRIMARY KEY(room_token, reporter))") &&
                exec(
                    "CREATE TABLE IF NOT EXISTS match_outcomes(room_token TEXT PRIMARY KEY, "
                    "card TEXT NOT NULL, status TEXT NOT NULL, winners TEXT NOT NULL, "
                    "losers TEXT NOT NULL, reports INTEGER NOT NULL)") &&
                add_nickname_keys();
    }
    // sqlite3_open_v2() usually leaves a handle even when it fails, so it is closed here too. The
    // null db_ is what the other methods and the destructor test.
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
        // err belongs to SQLite and is freed below, so its text is copied first.
        error_ = err ? err : "failed";
        sqlite3_free(err);
        return false;
    }
    return true;
}

namespace {

/// The version of how nicknames are keyed, kept in the database's user_version: 0 before
/// nicknames had keys or with a key of an older folding, kNicknameKeys with nickname_keys().
constexpr int kNicknameKeys = 2;

}  // namespace

// Brings the nickname keys to the present version, then makes sure of their unique indexes. A new
// database takes the same path: its version is 0 and the accounts table is created without key
// columns, so they are added here and no rows need keys.
bool Store::add_nickname_keys() {
    int version = 0;
    std::set<std::string> columns;
    {
        // The inner block ends both statements before the schema is changed below, so that no open
        // read stands in the way.
        Statement v(db_, "PRAGMA user_version");
        if (v && v.step() == SQLITE_ROW) version = static_cast<int>(v.integer(0));
        Statement info(db_, "PRAGMA table_info(accounts)");
        while (info && info.step() == SQLITE_ROW)
            columns.insert(info.text(1));
    }
    if (version < kNicknameKeys) {
        // Keys made before, by an older folding or none, are made again; where two stored
        // names now read alike, the older account keeps the keys (the other keeps its name).
        if (!exec("BEGIN IMMEDIATE")) return false;
        // Once a step fails, the later ones are skipped and the whole transaction is rolled back.
        bool ok = true;
        // ALTER TABLE fails for a column that exists, hence the look at the present columns. A
        // database with keys of an older folding may already have them.
        for (const char* column : {"nickname_key", "nickname_shape"})
            if (!columns.contains(column))
                ok = ok && exec(("ALTER TABLE accounts ADD COLUMN " + std::string(column) + " TEXT")
                                    .c_str());
        // The old keys are emptied before new ones are written, so a new key cannot clash with the
        // old key of a row that is still to come.
        ok = ok && exec("DROP INDEX IF EXISTS accounts_nickname_key") &&
             exec("UPDATE accounts SET nickname_key=NULL, nickname_shape=NULL");
        // Holds both kinds of key; the letters "f" and "s" keep them apart, so one name's folded
        // form equal to another's shape is no clash.
        std::set<std::string> taken;
        // Collected first and written afterwards, so the table is not changed while it is being
        // read.
        std::vector<std::pair<std::string, NicknameKeys>> rows;  // login id, keys
        {
            Statement names(db_,
                            "SELECT login_id, nickname FROM accounts WHERE nickname IS NOT NULL "
                            "ORDER BY rowid");
            while (ok && names && names.step() == SQLITE_ROW) {
                NicknameKeys keys = nickname_keys(names.text(1));
                // A name that clashes in either key gets neither. Its keys stay NULL, and a unique
                // index accepts many NULLs.
                if (taken.contains("f" + keys.folded) || taken.contains("s" + keys.shape)) continue;
                taken.insert("f" + keys.folded);
                taken.insert("s" + keys.shape);
                rows.emplace_back(names.text(0), std::move(keys));
            }
        }
        for (const auto& [id, keys] : rows) {
            Statement u(db_,
                        "UPDATE accounts SET nickname_key=?, nickname_shape=? WHERE login_id=?");
            ok = ok && u &&
                 u.bind(1, keys.folded).bind(2, keys.shape).bind(3, id).step() == SQLITE_DONE;
        }
        ok = ok && exec(("PRAGMA user_version=" + std::to_string(kNicknameKeys)).c_str());
        if (!exec(ok ? "COMMIT" : "ROLLBACK") || !ok) return false;
    }
    // Made only after the keys are, as a unique index cannot be built over duplicates. If it
    // fails, the constructor gives the store up.
    return exec(
               "CREATE UNIQUE INDEX IF NOT EXISTS accounts_nickname_key ON "
               "accounts(nickname_key)") &&
           exec(
               "CREATE UNIQUE INDEX IF NOT EXISTS accounts_nickname_shape ON "
               "accounts(nickname_shape)");
}

Store::Write Store::add_account(const Account& a) {
    if (!db_) return Write::Failed;
    Statement s(db_,
                "INSERT INTO accounts(login_id, password_hash, nickname, in_date) VALUES(?,?,?,?)");
    if (!s) return Write::Failed;
    s.bind(1, a.login_id).bind(2, a.password_hash).bind(4, a.in_date);
    // The nickname column is unique: a second empty text would be refused as a duplicate, while
    // NULLs do not clash. The nickname keys are not set here; set_nickname() writes them.
    if (a.nickname.empty())
        s.bind_null(3);
    else
        s.bind(3, a.nickname);
    return write_result(s.step());
}

// Gives nothing for an unknown id and for a failed read alike, so callers cannot tell the two
// apart.
std::optional<Account> Store::account(std::string_view login_id) {
    if (!db_) return std::nullopt;
    Statement s(db_,
                "SELECT login_id, password_hash, nickname, in_date FROM accounts WHERE login_id=?");
    if (!s) return std::nullopt;
    s.bind(1, login_id);
    if (s.step() != SQLITE_ROW) return std::nullopt;
    return Account{s.text(0), s.text(1), s.text(2), s.text(3)};
}

// The name and both keys change in one statement, so they cannot disagree. A clash in any of the
// three is a Conflict and leaves the old name in place.
Store::Write Store::set_nickname(std::string_view login_id, std::string_view nickname,
                                 const NicknameKeys& keys) {
    if (!db_) return Write::Failed;
    Statement s(
        db_, "UPDATE accounts SET nickname=?, nickname_key=?, nickname_shape=? WHERE login_id=?");
    if (!s) return Write::Failed;
    s.bind(1, nickname).bind(2, keys.folded).bind(3, keys.shape).bind(4, login_id);
    return write_result(s.step());
}

// Adds one player's report and updates the match's outcome with it. The key of room token and
// reporter makes a second report by the same player a Conflict, which is rolled back and leaves
// the outcome alone. BEGIN IMMEDIATE takes the write lock before the outcome is read, so no other
// writer can change it in between.
Store::Write Store::add_match_result(const MatchRecord& r) {
    if (!db_ || !exec("BEGIN IMMEDIATE")) return Write::Failed;
    Statement s(db_,
                "INSERT INTO match_results(room_token, reporter, card, winners, losers) "
                "VALUES(?,?,?,?,?)");
    Write w = Write::Failed;
    if (s) {
        s.bind(1, r.room_token).bind(2, r.reporter).bind(3, r.card);
        s.bind(4, ids_to_text(r.winners)).bind(5, ids_to_text(r.losers));
        w = write_result(s.step());
    }
    if (w == Write::Ok) {
        // The first report finds no outcome and starts from itself with a count of 0, so it stays
        // Reported. If a second one names the same card, winners and losers, the outcome becomes
        // Agreed with 2 reports; if a third differs, it becomes Disputed with 3. The lists are
        // compared in order, so equal results must list their ids alike.
        MatchOutcome o = match_outcome(r.room_token)
                             .value_or(MatchOutcome{MatchOutcome::Status::Reported, r.card,
                                                    r.winners, r.losers, 0});
        bool same = o.winners == r.winners && o.losers == r.losers && o.card == r.card;
        if (o.reports > 0)
            o.status = same && o.status != MatchOutcome::Status::Disputed
                           ? MatchOutcome::Status::Agreed
                           : MatchOutcome::Status::Disputed;
        // Disputed is final: with the lists emptied no result is left to rely on, and the test
        // above keeps later reports from turning it back.
        if (o.status == MatchOutcome::Status::Disputed) o.winners.clear(), o.losers.clear();
        ++o.reports;
        Statement u(db_,
                    "INSERT OR REPLACE INTO match_outcomes(room_token, card, status, winners, "
                    "losers, reports) VALUES(?,?,?,?,?,?)");
        // A failure here undoes the inserted report as well, so the player can send it again
        // without a Conflict.
        if (!u) {
            w = Write::Failed;
        } else {
            u.bind(1, r.room_token)
                .bind(2, o.card)
                .bind(3, std::string_view(status_name(o.status)));
            u.bind(4, ids_to_text(o.winners)).bind(5, ids_to_text(o.losers));
            u.bind(6, std::int64_t{o.reports});
            w = write_result(u.step());
        }
    }
    exec(w == Write::Ok ? "COMMIT" : "ROLLBACK");
    return w;
}

// add_match_result() also calls this inside its transaction. The columns are not in the order of
// the struct: the status is column 1 and the card column 0.
std::optional<MatchOutcome> Store::match_outcome(std::string_view room_token) {
    if (!db_) return std::nullopt;
    Statement s(db_,
                "SELECT card, status, winners, losers, reports FROM match_outcomes "
                "WHERE room_token=?");
    if (!s) return std::nullopt;
    s.bind(1, room_token);
    if (s.step() != SQLITE_ROW) return std::nullopt;
    return MatchOutcome{status_named(s.text(1)), s.text(0), ids_from_text(s.text(2)),
                        ids_from_text(s.text(3)), static_cast<int>(s.integer(4))};
}

// Returns the single reports in the order they were stored. An empty list can also mean that the
// read failed.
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
