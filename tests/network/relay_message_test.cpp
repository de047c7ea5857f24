/*
 * Pins down the text format that devices exchange through the relay: a key, a colon, and fields
 * joined by carets. Tables check parsing and building separately, then built messages are parsed
 * again to show that the two agree. MessageBuilder writes typed values as fields and FieldReader
 * takes them back in order, so both ends must use the same sequence of types. Refused input shows
 * up as an empty optional when building and as a stored error text when reading.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "network/relay/field_reader.hpp"
#include "network/relay/message.hpp"

namespace {

using namespace network::relay;
using Fields = std::vector<std::string>;

struct ParseCase {
    const char* text;
    const char* key;
    // True when the text holds a colon, even with nothing after it: "time_out:" has one empty
    // field, while "shoot" has no fields.
    bool has_body;
    Fields fields;
};

TEST(RelayMessage, SplitsAtTheFirstColonAndEveryCaret) {
    // A second colon ends the fields: "a:1^2:3^4" yields 1 and 2, and the rest is dropped.
    const ParseCase cases[] = {
        {"time_out:", "time_out", true, {""}},
        {"shoot", "shoot", false, {}},
        {"", "", false, {}},
        {":", "", true, {""}},
        {"start:kim^lee", "start", true, {"kim", "lee"}},
        {"deck:1^2^", "deck", true, {"1", "2", ""}},
        {"a:^", "a", true, {"", ""}},
        {"a:^^x", "a", true, {"", "", "x"}},
        {"chat:Hello: friend^3", "chat", true, {"Hello"}},
        {"a:1^2:3^4", "a", true, {"1", "2"}},
        {"a::1", "a", true, {""}},
        {"F_check_yut_act:100^1.5^-2^1E+07",
         "F_check_yut_act",
         true,
         {"100", "1.5", "-2", "1E+07"}},
        {"chat:안녕하세요^0", "chat", true, {"안녕하세요", "0"}},
        {"key with space:x", "key with space", true, {"x"}},
    };
    for (const auto& c : cases) {
        auto m = parse_message(c.text);
        EXPECT_EQ(m.key, c.key) << c.text;
        EXPECT_EQ(m.has_body, c.has_body) << c.text;
        EXPECT_EQ(m.fields, c.fields) << c.text;
    }
}

struct BuildCase {
    const char* key;
    Fields fields;
    // Empty when the message is refused.
    std::optional<std::string> text;
};

TEST(RelayMessage, BuildsKeyColonAndCaretJoinedFields) {
    // A colon is refused in the key and in a field, because parsing would cut the text there. A
    // caret is refused in a field, which it would split in two, but allowed in the key, since
    // splitting at carets starts after the colon.
    const BuildCase cases[] = {
        {"time_out", {}, "time_out:"},
        {"start", {"kim", "lee"}, "start:kim^lee"},
        {"deck", {"1", "2", ""}, "deck:1^2^"},
        {"a", {""}, "a:"},
        {"chat", {"안녕하세요", "0"}, "chat:안녕하세요^0"},
        {"start", {"ki:m", "lee"}, std::nullopt},
        {"start", {"ki^m", "lee"}, std::nullopt},
        {"a:b", {"x"}, std::nullopt},
        {"a^b", {"x"}, "a^b:x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(build_message(c.key, c.fields), c.text) << c.key;
    EXPECT_EQ(build_message("shoot", {}), "shoot:");
    EXPECT_EQ(build_message("f", {"1", "x"}), "f:1^x");
}

TEST(RelayMessage, EveryBuiltMessageReadsBackAsItsFields) {
    const Fields lists[] = {{"1"}, {"", ""}, {"a", "", "c"}, {"nick", "3.5", "-2", ""}, {" "}};
    for (const auto& fields : lists) {
        auto text = build_message("k", fields);
        ASSERT_TRUE(text);
        auto m = parse_message(*text);
        EXPECT_EQ(m.key, "k");
        EXPECT_EQ(m.fields, fields) << *text;
    }
    // No fields at all read back as one empty field: both are written "k:".
    EXPECT_EQ(parse_message(*build_message("k", {})).fields, Fields{""});
}

TEST(RelayMessage, BuilderWritesEachKindInTheRelayFormat) {
    // A vector takes three fields, so these seven calls write nine. Reals go through the
    // seven-digit format, which turns 1e7 into 1E+07.
    auto text = MessageBuilder("F_check_yut_act")
                    .add_int(100)
                    .add_vector({1.5f, -2.0f, 1e7f})
                    .add_flag(true)
                    .add_flag(false)
                    .add_text("kim")
                    .add_real(-0.25f)
                    .add_int(-7)
                    .build();
    EXPECT_EQ(text, "F_check_yut_act:100^1.5^-2^1E+07^True^False^kim^-0.25^-7");
    EXPECT_EQ(MessageBuilder("time_out").build(), "time_out:");
    EXPECT_EQ(MessageBuilder("start").add_text("a^b").build(), std::nullopt);
}

TEST(RelayFieldReader, ReadsTypedFieldsInOrder) {
    // Eight fields, the last one empty. The calls below take seven of them, three of which go to
    // the vector.
    auto m = parse_message("F_x:3^-1.5^True^kim^1^2.5^-3E-05^");
    FieldReader r(m);
    EXPECT_EQ(r.next_int(), 3);
    EXPECT_FLOAT_EQ(r.next_real(), -1.5f);
    EXPECT_TRUE(r.next_flag());
    EXPECT_EQ(r.next_text(), "kim");
    auto v = r.next_vector();
    EXPECT_FLOAT_EQ(v.x, 1);
    EXPECT_FLOAT_EQ(v.y, 2.5f);
    EXPECT_FLOAT_EQ(v.z, -3e-5f);
    EXPECT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.remaining(), 1u) << "the empty last field is left";
}

struct BadCase {
    const char* text;
    const char* error;
};

TEST(RelayFieldReader, ReportsTheFirstBadOrMissingField) {
    // Field numbers in the errors count from zero. A field that is present but empty is "not an
    // integer"; "missing" is kept for reads past the end.
    const BadCase cases[] = {
        {"f:3^oops^x", "field 1: not an integer: 'oops'"},
        {"f:3", "field 1: missing integer"},
        {"f", "field 0: missing integer"},
        {"f:3^1.5", "field 1: not an integer: '1.5'"},
        {"f:^4", "field 0: not an integer: ''"},
    };
    for (const auto& c : cases) {
        auto m = parse_message(c.text);
        FieldReader r(m);
        // Both reads run in each case, so a read after a failure must still return. For "f:^4" the
        // first gives 0, and the check accepts either 0 or 4 for the second.
        int a = r.next_int();
        int b = r.next_int();
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error(), c.error) << c.text;
        EXPECT_TRUE(a == 0 || a == 3) << "a bad field reads as zero";
        EXPECT_TRUE(b == 0 || b == 4);
    }
    auto m = parse_message("f:1^2^NaN");
    FieldReader r(m);
    r.next_vector();
    EXPECT_EQ(r.error(), "field 2: not a real: 'NaN'");
    // The vector has used up all three fields, so this read fails as well, yet it must not replace
    // the earlier error.
    r.next_flag();
    EXPECT_EQ(r.error(), "field 2: not a real: 'NaN'") << "the first failure is kept";
    EXPECT_EQ(r.remaining(), 0u);
}

}  // namespace
