#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "network/relay/message.hpp"

namespace network::relay {

/// Reads the fields of a message in order. A field that is missing or does not parse marks the
/// reader failed and reads as zero, false or empty; the receiver checks ok() before acting and
/// ignores the message otherwise. Nothing here throws.
class FieldReader {
  public:
    /// Reads the fields of the message, which must outlive the reader.
    explicit FieldReader(const Message& message);
    /// A temporary message would be gone before its fields are read.
    explicit FieldReader(Message&&) = delete;

    std::string next_text();  ///< The next field as it stands.
    int next_int();           ///< The next field as a 32-bit integer.
    float next_real();        ///< The next field as a finite real.
    bool next_flag();         ///< The next field as "True" or "False".
    glm::vec3 next_vector();  ///< The next three fields as x, y and z.

    /// Whether every field read so far was present and parsed.
    bool ok() const { return error_.empty(); }
    /// Why the first bad field failed ("field 2: not an integer: 'x'"), empty when ok.
    const std::string& error() const { return error_; }
    /// The number of fields not read yet.
    std::size_t remaining() const;

  private:
    const std::string* take(std::string_view kind);
    template <class T>
    T next_parsed(std::string_view kind, std::string_view a_kind,
                  std::optional<T> (*parse)(std::string_view));
    void fail(std::size_t index, std::string_view why);

    const std::vector<std::string>& fields_;
    std::size_t next_ = 0;
    std::string error_;
};

}  // namespace network::relay
