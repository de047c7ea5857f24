#include "server/ws_frames.hpp"

#include <algorithm>
#include <cstring>

#include "server/utf8.hpp"

namespace server {

namespace {

constexpr unsigned kContinuation = 0x0, kText = 0x1, kBinary = 0x2, kClose = 0x8, kPing = 0x9,
                   kPong = 0xA;
/// Control frames carry at most this much.
constexpr std::size_t kMaxControlPayload = 125;

// The four mask bytes repeat over the payload, so i & 3 picks byte 1 for i = 5.
void unmask(char* data, std::size_t size, const unsigned char (&mask)[4]) {
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(static_cast<unsigned char>(data[i]) ^ mask[i & 3]);
}

}  // namespace

/// A buffer longer than this goes back to nothing once it is empty: a long message now and then
/// must not keep its room for the connection's whole life.
constexpr std::size_t kKeptBuffer = 16 * 1024;
/// The room a connection's first read gets, and its room again after a long message.
constexpr std::size_t kFirstBuffer = 4096;

std::span<char> WsFrameReader::space(std::size_t wanted) {
    // Room for the rest of a frame begun, but at most as much again as has arrived of it: a
    // header alone announcing a long frame costs nothing more than its bytes.
    wanted = std::max(wanted, missing_);
    missing_ = 0;
    if (begin_ == end_) {
        begin_ = end_ = 0;
        if (buffer_.size() > kKeptBuffer) std::vector<char>().swap(buffer_);
    }
    if (buffer_.size() - end_ < wanted) {
        // Move what is held to the front before growing.
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        if (buffer_.size() - end_ < wanted) buffer_.resize(std::max(end_ + wanted, kFirstBuffer));
    }
    return {buffer_.data() + end_, buffer_.size() - end_};
}

std::optional<WsFrameReader::Event> WsFrameReader::fail(std::uint16_t code) {
    error_ = Event{Kind::Error, {}, code};
    return error_;
}

// Consumes nothing and has three results: a header, nothing with error set, or nothing with error
// empty, which means more bytes are needed.
std::optional<WsFrameReader::Header> WsFrameReader::parse_header(
    std::optional<Event>& error) const {
    const auto* p = reinterpret_cast<const unsigned char*>(buffer_.data() + begin_);
    std::size_t held = end_ - begin_;
    if (held < 2) return std::nullopt;
    Header h;
    h.fin = (p[0] & 0x80) != 0;
    h.opcode = p[0] & 0x0F;
    bool masked = (p[1] & 0x80) != 0;
    h.length = p[1] & 0x7F;
    h.header_size = 2;
    auto protocol_error = [&] {
        error = Event{Kind::Error, {}, close_code::protocol_error};
        return std::nullopt;
    };
    // No extension is agreed on, so the reserved bits stay clear; a client masks every frame.
    if ((p[0] & 0x70) != 0 || !masked) return protocol_error();
    bool control = (h.opcode & 0x8) != 0;
    bool known =
        h.opcode <= kBinary || h.opcode == kClose || h.opcode == kPing || h.opcode == kPong;
    // This sees the raw 7-bit length, so a control frame with the markers 126 or 127 is refused
    // before any extended length is read.
    if (!known || (control && (!h.fin || h.length > kMaxControlPayload))) return protocol_error();
    std::size_t extra = h.length == 126 ? 2 : h.length == 127 ? 8 : 0;
    if (held < h.header_size + extra + 4) return std::nullopt;
    if (extra) {
        // The extended length comes high byte first: 01 00 gives 256.
        h.length = 0;
        for (std::size_t i = 0; i < extra; ++i)
            h.length = (h.length << 8) | p[2 + i];
        // The shortest form is required, and the top bit of the long form must be clear.
        if ((extra == 2 && h.length < 126) || (extra == 8 && h.length < 65536) ||
            (h.length >> 63) != 0)
            return protocol_error();
        h.header_size += extra;
    }
    std::memcpy(h.mask, p + h.header_size, 4);
    h.header_size += 4;
    return h;
}

std::optional<WsFrameReader::Event> WsFrameReader::next() {
    if (error_) return error_;
    for (;;) {
        std::optional<Event> error;
        auto header = parse_header(error);
        if (error) return fail(error->code);
        if (!header) return std::nullopt;
        const Header& h = *header;
        bool control = (h.opcode & 0x8) != 0;
        bool continuation = h.opcode == kContinuation;
        if (!control) {
            // A continuation needs a message begun before it; a new message needs the last
            // one finished.
            if (continuation != in_fragments_) return fail(close_code::protocol_error);
            std::size_t so_far = continuation ? fragments_.size() : 0;
            if (h.length > max_message_ || so_far + h.length > max_message_)
                return fail(close_code::too_big);
        }
        if (end_ - begin_ < h.header_size + h.length) {
            // The whole frame is not here yet: the next space() makes room for the rest.
            missing_ =
                std::min<std::size_t>(h.header_size + h.length - (end_ - begin_), end_ - begin_);
            return std::nullopt;
        }
        char* data = buffer_.data() + begin_ + h.header_size;
        auto size = static_cast<std::size_t>(h.length);
        unmask(data, size, h.mask);
        begin_ += h.header_size + size;
        std::string_view payload(data, size);
        if (control) return control_event(h.opcode, payload);
        if (!continuation && h.fin) return finish_message(payload, h.opcode == kText);
        if (!continuation) {
            in_fragments_ = true;
            fragments_text_ = h.opcode == kText;
            fragments_.clear();
        }
        fragments_.append(payload);
        if (h.fin) {
            in_fragments_ = false;
            return finish_message(fragments_, fragments_text_);
        }
    }
}

std::optional<WsFrameReader::Event> WsFrameReader::control_event(unsigned opcode,
                                                                 std::string_view payload) {
    if (opcode == kPing) return Event{Kind::Ping, payload, 0};
    if (opcode == kPong) return Event{Kind::Pong, payload, 0};
    if (payload.empty()) return Event{Kind::Close, {}, 0};
    if (payload.size() < 2) return fail(close_code::protocol_error);
    auto code = static_cast<std::uint16_t>((static_cast<unsigned char>(payload[0]) << 8) |
                                           static_cast<unsigned char>(payload[1]));
    if (!sendable_close_code(code)) return fail(close_code::protocol_error);
    std::string_view reason = payload.substr(2);
    if (!protocol::valid_utf8(reason)) return fail(close_code::bad_payload);
    return Event{Kind::Close, reason, code};
}

std::optional<WsFrameReader::Event> WsFrameReader::finish_message(std::string_view data,
                                                                  bool text) {
    // Checked on the joined message, since a fragment may end in the middle of a code point.
    if (text && !protocol::valid_utf8(data)) return fail(close_code::bad_payload);
    return Event{Kind::Message, data, 0};
}

// Writes the shortest length form and returns the bytes used: 2 for size 125, 4 for 200, 10 from
// 65536 on. The mask bit stays clear, as servers send unmasked frames.
std::size_t ws_frame_header(unsigned opcode, std::size_t size, unsigned char (&out)[10]) {
    out[0] = static_cast<unsigned char>(0x80 | opcode);
    if (size < 126) {
        out[1] = static_cast<unsigned char>(size);
        return 2;
    }
    if (size < 65536) {
        out[1] = 126;
        out[2] = static_cast<unsigned char>(size >> 8);
        out[3] = static_cast<unsigned char>(size);
        return 4;
    }
    out[1] = 127;
    for (int i = 0; i < 8; ++i)
        out[2 + i] = static_cast<unsigned char>(static_cast<std::uint64_t>(size) >> (56 - 8 * i));
    return 10;
}

bool sendable_close_code(std::uint16_t code) {
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) ||
           (code >= 3000 && code <= 4999);
}

std::string ws_close_frame(std::uint16_t code) {
    unsigned char header[10];
    std::size_t n = ws_frame_header(kClose, 2, header);
    std::string frame(reinterpret_cast<const char*>(header), n);
    frame += static_cast<char>(code >> 8);
    frame += static_cast<char>(code & 0xFF);
    return frame;
}

}  // namespace server
