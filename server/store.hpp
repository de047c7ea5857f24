#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    /// Conflict when another account has the nickname.
    Write set_nickname(std::string_view login_id, std::string_view nickname);
    /// Replaces an earlier report of the same reporter for the same room.
    Write add_match_result(const MatchRecord& record);
    /// The reports of one room, in the order they were first stored.
    std::vector<MatchRecord> match_results(std::string_view room_token);

  private:
    bool exec(const char* sql);

    sqlite3* db_ = nullptr;
    std::string error_;
};

}  // namespace server
