/*
 * Converts relay messages between their text and a key with fields. parse_message() accepts any
 * text and reports no error, whereas both build_message() overloads and MessageBuilder::build() go
 * through join(), which refuses a key or field that would shift the separators. The builder only
 * collects formatted strings, so a bad text field shows up at build(), not when it is added.
 */
#include "network/relay/message.hpp"

#include "network/relay/numbers.hpp"

namespace network::relay {

namespace {

// Gives at least one field: an empty body yields one empty field, and "a^^b" yields "a", "" and
// "b".
std::vector<std::string> split_fields(std::string_view body) {
    std::vector<std::string> fields;
    for (;;) {
        auto cut = body.find(kFieldSeparator);
        fields.emplace_back(body.substr(0, cut));
        if (cut == std::string_view::npos) return fields;
        body.remove_prefix(cut + 1);
    }
}

// An empty field list gives "key:", the same text as a single empty field, so the two cannot be
// told apart after parsing.
template <class Fields>
std::optional<std::string> join(std::string_view key, const Fields& fields) {
    if (key.find(kKeyEnd) != std::string_view::npos) return std::nullopt;
    std::string text(key);
    text += kKeyEnd;
    bool first = true;
    for (const auto& f : fields) {
        if (!is_plain_field(f)) return std::nullopt;
        if (!first) text += kFieldSeparator;
        text += f;
        first = false;
    }
    return text;
}

}  // namespace

Message parse_message(std::string_view text) {
    Message m;
    auto key_end = text.find(kKeyEnd);
    // Without a ":" key_end is npos, and substr() takes the whole text as the key.
    m.key = std::string(text.substr(0, key_end));
    if (key_end == std::string_view::npos) return m;
    m.has_body = true;
    auto body = text.substr(key_end + 1);
    // For "k:1^2:x" the body is "1^2:x", cut here to "1^2", which gives the fields "1" and "2".
    m.fields = split_fields(body.substr(0, body.find(kKeyEnd)));
    return m;
}

bool has_no_fields(const Message& m) {
    return m.has_body && m.fields.size() == 1 && m.fields[0].empty();
}

bool is_plain_field(std::string_view text) {
    return text.find(kKeyEnd) == std::string_view::npos &&
           text.find(kFieldSeparator) == std::string_view::npos;
}

std::optional<std::string> build_message(std::string_view key,
                                         std::span<const std::string> fields) {
    return join(key, fields);
}

std::optional<std::string> build_message(std::string_view key,
                                         std::initializer_list<std::string_view> fields) {
    return join(key, fields);
}

MessageBuilder::MessageBuilder(std::string_view key) : key_(key) {}

MessageBuilder& MessageBuilder::add_text(std::string_view text) {
    fields_.emplace_back(text);
    return *this;
}

MessageBuilder& MessageBuilder::add_int(long long value) {
    fields_.push_back(format_int(value));
    return *this;
}

MessageBuilder& MessageBuilder::add_real(float value) {
    fields_.push_back(format_real(value));
    return *this;
}

MessageBuilder& MessageBuilder::add_flag(bool value) {
    fields_.emplace_back(format_flag(value));
    return *this;
}

MessageBuilder& MessageBuilder::add_vector(const glm::vec3& v) {
    return add_real(v.x).add_real(v.y).add_real(v.z);
}

std::optional<std::string> MessageBuilder::build() const {
    return join(key_, fields_);
}

}  // namespace network::relay
