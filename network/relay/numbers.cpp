#include "network/relay/numbers.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace network::relay {

namespace {

constexpr int kRealDigits = 7;

// Character tests of our own: the C ones follow the process locale.

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

char lower_ascii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_blank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && is_blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back()))
        s.remove_suffix(1);
    return s;
}

/// The field without blanks and without a leading "+", which the parsers below do not take;
/// empty when the "+" is followed by another sign.
std::string_view number_text(std::string_view field) {
    auto s = trim_blanks(field);
    if (s.starts_with('+')) {
        s.remove_prefix(1);
        if (s.starts_with('-') || s.starts_with('+')) return {};
    }
    return s;
}

/// Whether the text is a plain decimal real: digits with at most one ".", then an optional
/// exponent; the parser would also take "inf", "nan" and hexadecimal forms.
bool is_decimal_real(std::string_view s) {
    if (s.starts_with('-')) s.remove_prefix(1);
    std::size_t i = 0, digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (is_digit(c)) {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i == s.size()) return true;
    if (s[i] != 'e' && s[i] != 'E') return false;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (!is_digit(s[i])) return false;
    return true;
}

/// "1.5e-05" becomes "1.5E-05": the exponent letter in upper case, as the relay writes it.
void upper_exponent(std::string& s) {
    for (auto& c : s)
        if (c == 'e') c = 'E';
}

}  // namespace

std::string format_int(long long value) {
    std::array<char, 24> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), end);
}

std::string format_real(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // no sign on a negative zero
    std::array<char, 32> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::general, kRealDigits);
    std::string s(buf.data(), end);
    upper_exponent(s);
    return s;
}

std::string_view format_flag(bool value) {
    return value ? "True" : "False";
}

std::optional<int> read_int(std::string_view field) {
    auto s = number_text(field);
    if (s.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> read_real(std::string_view field) {
    auto s = number_text(field);
    if (!is_decimal_real(s)) return std::nullopt;
    // Read as double first so that a value too small for a float becomes zero instead of a
    // failure, and one too large for it is told apart.
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (std::abs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<bool> read_flag(std::string_view field) {
    auto s = trim_blanks(field);
    auto equals_ignoring_case = [s](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (lower_ascii(s[i]) != word[i]) return false;
        return true;
    };
    if (equals_ignoring_case("true")) return true;
    if (equals_ignoring_case("false")) return false;
    return std::nullopt;
}

}  // namespace network::relay
