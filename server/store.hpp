#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/names.hpp"

struct sqlite3;

namespace server {

/// One account as stored: the password only as its Argon2id hash string.
struct Account {
    std::string login_id;
    std::string password_hash;
    std::string nickname;  // empty until created
    std::string in_date;   // the account's identifier as the service shows it
};

/// One player's report of a finished match.
struct MatchRecord {
    std::string room_token;
    std::string reporter;  // login id
    std::string card;      // the card's inDate
    std::vector<std::uint64_t> winners;
    std::vector<std::uint64_t> losers;
};

/// What the reports of one game room make of it. A report that names other lists than an
/// earlier one makes the room disputed for good, and a disputed room names no winners.
struct MatchOutcome {
    enum class Status { Reported, Agreed, Disputed };
    Status status = Status::Reported;
    std::string card;
    std::vector<std::uint64_t> winners;
    std::vector<std::uint64_t> losers;
    int reports = 0;
};

/// The service's persistent data in SQLite (WAL): accounts, nicknames and match results.
/// Every statement binds its values; no text is ever spliced into SQL.
class Store {
  public:
    enum class Write { Ok, Conflict, Failed };

    /// Opens or creates the database file; an empty path keeps everything in memory.
    explicit Store(const std::filesystem::path& file);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// False when the database could not be opened or set up; why is in last_error().
    bool ok() const { return db_ != nullptr; }
    const std::string& last_error() const { return error_; }

    /// Conflict when the login id exists.
    Write add_account(const Account& account);
    std::optional<Account> account(std::string_view login_id);
    /// Conflict when another account has the nickname, or one people would read as the same
    /// (either of its keys).
    Write set_nickname(std::string_view login_id, std::string_view nickname,
                       const NicknameKeys& keys);
    /// Stores a player's report and what the room's reports now make of the match, in one
    /// transaction; Conflict when the reporter has reported this room before.
    Write add_match_result(const MatchRecord& record);
    /// The reports of one room, in the order they were stored.
    std::vector<MatchRecord> match_results(std::string_view room_token);
    /// The room's result; nothing before its first report.
    std::optional<MatchOutcome> match_outcome(std::string_view room_token);

  private:
    bool exec(const char* sql);
    bool add_nickname_keys();

    sqlite3* db_ = nullptr;
    std::string error_;
};

}  // namespace server
