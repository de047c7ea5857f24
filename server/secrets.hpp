#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// Argon2id cost of a password hash; the service's settings choose it (tests use the minimum).
/// The default is OWASP's minimum for Argon2id: 19 MiB of memory, 2 passes, one lane (the
/// only parallelism libsodium offers).
struct HashCost {
    unsigned long long ops = 2;
    std::size_t mem_bytes = 19u << 20;
    /// The cheapest cost libsodium allows, for tests.
    static HashCost minimum();
};

/// Initialises libsodium once per call site; false when the library cannot work here.
bool secrets_ready();
/// An Argon2id hash string (salt and parameters included) of the password, or nothing when
/// hashing fails (out of memory).
std::optional<std::string> hash_password(std::string_view password, const HashCost& cost);
/// True when the password matches the stored hash string.
bool verify_password(const std::string& hash, std::string_view password);
/// A random token of the given byte count, as lower-case hex.
std::string random_token(std::size_t bytes = 32);
/// A random positive integer below 2^53, so that it survives any JSON reader.
std::uint64_t random_id();

}  // namespace server
