/*
 * Wraps libsodium for password hashes, random tokens and ids; secrets_ready() has to succeed
 * before the other calls.
 */
#include "server/secrets.hpp"

#include <sodium.h>

#include <vector>

namespace server {

HashCost HashCost::minimum() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

bool secrets_ready() {
    // sodium_init is idempotent and thread-safe; it returns 1 when already initialised.
    return sodium_init() >= 0;
}

std::optional<std::string> hash_password(std::string_view password, const HashCost& cost) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost.ops, cost.mem_bytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(out);
}

// Salt and cost are read from the hash string itself, so hashes made under an earlier cost setting
// still verify.
bool verify_password(const std::string& hash, std::string_view password) {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string random_token(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // sodium_bin2hex also writes a terminating NUL, which pop_back() removes: 32 bytes need 65
    // characters and give a 64-character token.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    return hex;
}

std::uint64_t random_id() {
    std::uint64_t v = 0;
    while (v == 0) {
        randombytes_buf(&v, sizeof v);
        // Keeps the low 53 bits; the loop draws again on zero.
        v &= (std::uint64_t{1} << 53) - 1;
    }
    return v;
}

}  // namespace server
