#pragma once
#include <deque>
#include <string>
#include <unordered_map>

namespace server {

/// Failed logins per key (an account, an address): once a key has failed `free_failures` times,
/// its next attempt waits a second, and every further failure doubles the wait, up to five
/// minutes.
/// A key's record is forgotten once it has been quiet for longer than its wait and a while.
class LoginThrottle {
  public:
    /// Seconds the key must still wait before its next attempt; 0 when it may try now.
    double wait_for(const std::string& key, double now) const;
    void failed(const std::string& key, int free_failures, double now);
    void succeeded(const std::string& key);
    /// Attempts of a key whose password check is still running.
    int in_flight(const std::string& key) const;
    void begin(const std::string& key) { ++records_[key].in_flight; }
    void end(const std::string& key);
    /// Drops the records that no longer hold anyone back.
    void forget_quiet(double now);

    static constexpr double kFirstWait = 1;
    static constexpr double kLongestWait = 300;

  private:
    struct Record {
        int failures = 0;
        double last_failure = 0;
        double allowed_at = 0;
        int in_flight = 0;
    };
    std::unordered_map<std::string, Record> records_;
};

/// The addresses each account has logged in from, the latest few: an owner's logins from one
/// of them are not held back by strangers' failures from elsewhere.
class KnownAddresses {
  public:
    bool knows(const std::string& account, const std::string& address) const;
    void add(const std::string& account, const std::string& address);

    static constexpr std::size_t kPerAccount = 8;

  private:
    std::unordered_map<std::string, std::deque<std::string>> by_account_;
};

}  // namespace server
