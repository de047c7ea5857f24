#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace network::relay {

// Numbers in relay messages read the same on every device, whatever its locale: integers in
// plain decimal, reals in the general format with at most 7 significant digits and "." as the
// separator (exponent form such as "1E+07" or "1.5E-05" for very large or small values), flags
// as "True" or "False".

/// An integer in plain decimal, "-" before a negative one.
std::string format_int(long long value);
/// A real in the general format with at most 7 significant digits ("0.5", "-12.25", "1E+07").
std::string format_real(float value);
/// "True" or "False".
std::string_view format_flag(bool value);

/// A 32-bit integer: optional blanks around it, an optional sign, decimal digits; nothing else.
std::optional<int> read_int(std::string_view field);
/// A finite 32-bit real in fixed or exponent form with "." as separator; blanks around it and a
/// sign allowed. Digit grouping, "NaN" and infinities do not parse.
std::optional<float> read_real(std::string_view field);
/// "True" or "False" in any letter case, with optional blanks around it.
std::optional<bool> read_flag(std::string_view field);

}  // namespace network::relay
