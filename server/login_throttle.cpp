/*
 * Keeps login failures and running attempts per key in memory, and the recent addresses of each
 * account. The caller passes in the time, so all calls on one throttle must use the same clock, in
 * seconds.
 */
#include "server/login_throttle.hpp"

#include <algorithm>
#include <cmath>

namespace server {

double LoginThrottle::wait_for(const std::string& key, double now) const {
    auto it = records_.find(key);
    return it == records_.end() ? 0 : std::max(0.0, it->second.allowed_at - now);
}

void LoginThrottle::failed(const std::string& key, int free_failures, double now) {
    Record& r = records_[key];
    ++r.failures;
    r.last_failure = now;
    int past = r.failures - free_failures;
    // With 5 free failures the fifth waits 1 second, the sixth 2, and the fourteenth would wait
    // 512 but is held to 300.
    if (past >= 0)
        r.allowed_at = now + std::min(kLongestWait, kFirstWait * std::exp2(std::min(past, 16)));
}

void LoginThrottle::succeeded(const std::string& key) {
    // The record stays, since in_flight may still count other attempts.
    if (auto it = records_.find(key); it != records_.end()) {
        it->second.failures = 0;
        it->second.allowed_at = 0;
    }
}

int LoginThrottle::in_flight(const std::string& key) const {
    auto it = records_.find(key);
    return it == records_.end() ? 0 : it->second.in_flight;
}

void LoginThrottle::end(const std::string& key) {
    if (auto it = records_.find(key); it != records_.end() && it->second.in_flight > 0)
        --it->second.in_flight;
}

bool KnownAddresses::knows(const std::string& account, const std::string& address) const {
    auto it = by_account_.find(account);
    return it != by_account_.end() &&
           std::find(it->second.begin(), it->second.end(), address) != it->second.end();
}

void KnownAddresses::add(const std::string& account, const std::string& address) {
    auto& list = by_account_[account];
    // Erasing first moves a repeated address to the front instead of listing it twice.
    std::erase(list, address);
    list.push_front(address);
    if (list.size() > kPerAccount) list.pop_back();
}

void LoginThrottle::forget_quiet(double now) {
    std::erase_if(records_, [&](const auto& entry) {
        const Record& r = entry.second;
        // A record with attempts running must stay, or their end would find nothing to count down.
        return r.in_flight == 0 && now >= r.allowed_at && now - r.last_failure >= kLongestWait;
    });
}

}  // namespace server
