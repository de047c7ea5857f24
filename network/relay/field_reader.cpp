/*
 * Turns the raw text fields of a parsed message into typed values, one after another. Every read
 * goes through take(), which moves the cursor and reports a missing field, while next_parsed()
 * adds the conversion by a parser from numbers.hpp. A failure does not stop the reading: the first
 * one stays in error_ and later reads carry on.
 */
#include "network/relay/field_reader.hpp"

#include "network/relay/numbers.hpp"

namespace network::relay {

FieldReader::FieldReader(const Message& message) : fields_(message.fields) {}

std::size_t FieldReader::remaining() const {
    // The cursor can pass the end, where a plain unsigned subtraction would wrap: 3 reads of 2
    // fields leave 0.
    return next_ < fields_.size() ? fields_.size() - next_ : 0;
}

void FieldReader::fail(std::size_t index, std::string_view why) {
    if (error_.empty()) error_ = "field " + std::to_string(index) + ": " + std::string(why);
}

const std::string* FieldReader::take(std::string_view kind) {
    std::size_t index = next_++;
    if (index >= fields_.size()) {
        fail(index, "missing " + std::string(kind));
        return nullptr;
    }
    return &fields_[index];
}

std::string FieldReader::next_text() {
    const std::string* f = take("text");
    return f ? *f : std::string();
}

template <class T>
T FieldReader::next_parsed(std::string_view kind, std::string_view a_kind,
                           std::optional<T> (*parse)(std::string_view)) {
    const std::string* f = take(kind);
    if (!f) return T{};
    auto v = parse(*f);
    // take() has already advanced next_, hence the minus one.
    if (!v) fail(next_ - 1, "not " + std::string(a_kind) + ": '" + *f + "'");
    return v.value_or(T{});
}

int FieldReader::next_int() {
    return next_parsed<int>("integer", "an integer", read_int);
}

float FieldReader::next_real() {
    return next_parsed<float>("real", "a real", read_real);
}

bool FieldReader::next_flag() {
    return next_parsed<bool>("flag", "a flag", read_flag);
}

glm::vec3 FieldReader::next_vector() {
    float x = next_real();
    float y = next_real();
    float z = next_real();
    return {x, y, z};
}

}  // namespace network::relay
