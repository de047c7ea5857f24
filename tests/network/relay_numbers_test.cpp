/*
 * Checks the number and flag texts that messages carry, in both directions: exact output from the
 * format functions, and accepted or refused input for the read functions, which give an empty
 * optional on refusal. Random values are then written, read and, for reals, written again to show
 * that the text no longer changes. The last tests switch the process-wide locale and repeat a
 * short set of checks, because devices with different regional settings must still understand each
 * other.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <string>

#include "network/relay/numbers.hpp"

namespace {

using namespace network::relay;

TEST(RelayNumbers, IntegersArePlainDecimal) {
    // The table ends with the largest and smallest 32-bit integers; the magnitude of the smallest
    // does not itself fit in an int.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {-5, "-5"},
        {1234567, "1234567"},
        {2147483647, "2147483647"},
        {-2147483648LL, "-2147483648"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(format_int(value), text);
}

TEST(RelayNumbers, RealsUseTheGeneralFormatWithSevenDigits) {
    // Seven significant digits are kept and trailing zeros dropped: 123.4567891 becomes 123.4568.
    // Plain notation covers powers of ten from -4 to 6, so 9999999 and 0.0001 stay as they are,
    // while 1e7 and 0.00001 take an exponent of at least two digits. Negative zero loses its sign.
    const std::pair<float, const char*> cases[] = {
        {0.5f, "0.5"},
        {-12.25f, "-12.25"},
        {100.0f, "100"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {123.4567891f, "123.4568"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-1.5e-5f, "-1.5E-05"},
        {1e-10f, "1E-10"},
        {3.4028235e38f, "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {0.0f, "0"},
        {-0.0f, "0"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(format_real(value), text) << value;
    // NaN can be written but read_real refuses the text, so such a value does not survive the trip
    // to another device.
    EXPECT_EQ(format_real(std::nanf("")), "NaN");
    EXPECT_EQ(format_real(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(RelayNumbers, FlagsAreTrueOrFalse) {
    EXPECT_EQ(format_flag(true), "True");
    EXPECT_EQ(format_flag(false), "False");
    // Reading is looser than writing: case and surrounding blanks are ignored, but numbers,
    // shortened words and trailing characters are refused.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"True", true},        {"False", false},    {"true", true},
        {" FALSE ", false},    {"1", std::nullopt}, {"yes", std::nullopt},
        {"Tru", std::nullopt}, {"", std::nullopt},  {"True1", std::nullopt},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(read_flag(text), value) << "'" << text << "'";
}

TEST(RelayNumbers, IntegerFieldsParseOrAreRefused) {
    // Blanks around the number, one leading plus and leading zeros are accepted. A value one past
    // either end of the range is refused, not wrapped or clamped, and so is a number with anything
    // else after it.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"-5", -5},
        {" 42 ", 42},
        {"\t42\n", 42},
        {"+7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"++1", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"1,000", std::nullopt},
        {"\xE2\x88\x92"
         "1",
         std::nullopt},              // a typographic minus sign
        {"\xD9\xA1", std::nullopt},  // an Arabic-Indic digit one
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(read_int(text), value) << "'" << text << "'";
}

TEST(RelayNumbers, RealFieldsParseOrAreRefused) {
    // Too large and too small are treated differently: 1E+39 is refused, but 1E-50 reads as zero.
    // A comma is refused outright, so "1,5" cannot turn into 15 or 1.5. The "-0" entry would match
    // a zero of either sign, because 0.0f equals -0.0f.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"0.5", 0.5f},
        {"-12.25", -12.25f},
        {"1E+07", 1e7f},
        {"1e7", 1e7f},
        {"-3E-05", -3e-5f},
        {" 3 ", 3.0f},
        {"+.5", 0.5f},
        {"5.", 5.0f},
        {"-0", -0.0f},
        {"1E-50", 0.0f},
        {"3.402823E+38", 3.402823e38f},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,5", std::nullopt},
        {"1,000.5", std::nullopt},
        {"NaN", std::nullopt},
        {"nan", std::nullopt},
        {"Infinity", std::nullopt},
        {"-inf", std::nullopt},
        {"1E+39", std::nullopt},
        {"-1E+39", std::nullopt},
        {"0x1p3", std::nullopt},
        {"+-1", std::nullopt},
        {"1.5f", std::nullopt},
        {"\xD9\xA1", std::nullopt},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(read_real(text), value) << "'" << text << "'";
}

TEST(RelayNumbers, RealsRoundTripWithinSevenDigitsAndRewriteTheSame) {
    // The fixed seed gives the same values on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> mantissa(-10.0f, 10.0f);
    std::uniform_int_distribution<int> exponent(-40, 37);
    for (int i = 0; i < 5000; ++i) {
        float x = mantissa(rng) * std::pow(10.0f, static_cast<float>(exponent(rng)));
        // Subnormals hold fewer significant bits, so the relative bound below does not suit them;
        // with exponents down to -40, some samples land there.
        if (!std::isfinite(x) || std::fpclassify(x) == FP_SUBNORMAL) continue;
        auto text = format_real(x);
        auto back = read_real(text);
        ASSERT_TRUE(back) << x << " wrote " << text;
        // Rounding to seven digits moves a value by at most half a unit in the last digit.
        // Relative to the value this is largest just above a power of ten: near 1 it is 0.0000005,
        // which gives the factor 5e-7.
        EXPECT_LE(std::abs(*back - x), 5e-7f * std::abs(x) + 1e-45f) << x << " wrote " << text;
        // Both devices apply the echoed text, so reading must be stable.
        EXPECT_EQ(format_real(*back), text);
    }
    std::uniform_int_distribution<int> any_int(std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max());
    for (int i = 0; i < 1000; ++i) {
        int n = any_int(rng);
        EXPECT_EQ(read_int(format_int(n)), n);
    }
}

/// A comma-decimal culture for the C++ streams, present whatever locales are installed.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds one character of value 3, meaning groups of three digits: a stream using
    // this facet writes 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

/// Puts back the process locale the test changed.
class LocaleGuard {
  public:
    // A null name makes setlocale report the current locale without changing it. The result is
    // copied into a string because a later setlocale call may overwrite the buffer it points to.
    LocaleGuard() : cpp_(std::locale()), c_(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleGuard() {
        // The order matters: installing a named C++ locale also sets the C locale, so the saved C
        // locale has to be put back last.
        std::locale::global(cpp_);
        std::setlocale(LC_ALL, c_.c_str());
    }

  private:
    std::locale cpp_;
    std::string c_;
};

// The values are ones a locale could alter, with a decimal mark or enough digits to be grouped.
// "1,5" must stay refused even where the comma is the decimal mark.
void expect_culture_free() {
    EXPECT_EQ(format_real(-12.25f), "-12.25");
    EXPECT_EQ(format_real(12345678.0f), "1.234568E+07");
    EXPECT_EQ(format_real(1.5e-5f), "1.5E-05");
    EXPECT_EQ(format_int(-1234567), "-1234567");
    EXPECT_EQ(read_real("-12.25"), -12.25f);
    EXPECT_EQ(read_real("1,5"), std::nullopt);
    EXPECT_EQ(read_int("1234567"), 1234567);
}

TEST(RelayNumbers, OutputIsTheSameUnderACommaDecimalStreamLocale) {
    LocaleGuard guard;
    // The new locale owns the facet and deletes it with its last copy, so there is no matching
    // delete here.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    expect_culture_free();
}

TEST(RelayNumbers, OutputIsTheSameUnderAGermanProcessLocale) {
    // Created before the locale is touched, so its destructor restores the old one even when the
    // test returns early through the skip or the assertion.
    LocaleGuard guard;
    const char* found = nullptr;
    // The same locale is spelled differently from system to system. A name that is not installed
    // makes setlocale return null and change nothing, so the next one can be tried.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if (std::setlocale(LC_ALL, name)) {
            found = name;
            break;
        }
    if (!found) GTEST_SKIP() << "no German locale installed (de_DE.UTF-8)";
    // Makes sure the locale really uses a decimal comma; otherwise the checks would pass without
    // proving anything.
    ASSERT_EQ(*std::localeconv()->decimal_point, ',') << found;
    // The setlocale call above changed just the C functions; this gives C++ streams the German
    // format too, so both routes are covered.
    std::locale::global(std::locale(found));
    expect_culture_free();
}

}  // namespace
