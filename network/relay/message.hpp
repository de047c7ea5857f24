#pragma once
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace network::relay {

/// Separates the key from the body.
inline constexpr char kKeyEnd = ':';
/// Separates the fields of the body.
inline constexpr char kFieldSeparator = '^';

/// A relay message split into its key and fields.
struct Message {
    std::string key;                  ///< The text before the first ":", or the whole text.
    bool has_body = false;            ///< Whether the text held a ":" at all.
    std::vector<std::string> fields;  ///< The body split at every "^"; none without a body.
};

/// Splits a received text: the key ends at the first ":", the body at the next ":" (anything
/// after it is dropped); the body splits at every "^", so a body ending in "^" gives an empty
/// last field and an empty body one empty field.
Message parse_message(std::string_view text);

/// Whether a message has a body without fields ("key:"), as the keys without fields send.
bool has_no_fields(const Message& m);

/// Whether a text can stand as one field: it holds neither ":" nor "^".
bool is_plain_field(std::string_view text);

/// The text of a message: the key, ":" and the fields joined by "^". Nothing when the key holds
/// a ":" or a field a ":" or "^", since the text would not read back as these fields.
std::optional<std::string> build_message(std::string_view key, std::span<const std::string> fields);
/// As above, for fields written in place.
std::optional<std::string> build_message(std::string_view key,
                                         std::initializer_list<std::string_view> fields);

/// Builds a message field by field with the relay's number formats.
class MessageBuilder {
  public:
    /// Starts a message with its key.
    explicit MessageBuilder(std::string_view key);

    MessageBuilder& add_text(std::string_view text);  ///< A text field as it stands.
    MessageBuilder& add_int(long long value);         ///< An integer field.
    MessageBuilder& add_real(float value);            ///< A real field, at most 7 digits.
    MessageBuilder& add_flag(bool value);             ///< "True" or "False".
    MessageBuilder& add_vector(const glm::vec3& v);   ///< Three real fields x, y, z.

    /// The message text, or nothing when a key or text field holds a separator.
    std::optional<std::string> build() const;

  private:
    std::string key_;
    std::vector<std::string> fields_;
};

}  // namespace network::relay
