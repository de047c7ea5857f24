#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// WebSocket close codes the server sends.
namespace close_code {
inline constexpr std::uint16_t normal = 1000;
inline constexpr std::uint16_t protocol_error = 1002;
inline constexpr std::uint16_t bad_payload = 1007;
inline constexpr std::uint16_t too_big = 1009;
}  // namespace close_code

/// Takes apart the frames a WebSocket client sends, every frame already read in one pass: the
/// socket reads into space() as much as it holds, and next() hands out one message or control
/// frame after the other. A message in one frame is unmasked where it lies and handed out
/// without a copy; the views stay valid until the next call of space(). The buffer grows as a
/// frame's bytes arrive, never to the length a header merely announces, and shrinks again once
/// a long message has been handed out.
class WsFrameReader {
  public:
    enum class Kind { Message, Ping, Pong, Close, Error };
    struct Event {
        Kind kind = Kind::Message;
        /// The message, the ping's or pong's payload, or a close frame's reason.
        std::string_view data;
        /// A close frame's code (0: none given), or for an error the code to close with.
        std::uint16_t code = 0;
    };

    /// Messages longer than max_message end the connection (close code 1009).
    explicit WsFrameReader(std::size_t max_message) : max_message_(max_message) {}
    /// A new limit for the frames from now on (a client that has logged in may send longer).
    void set_max_message(std::size_t max_message) { max_message_ = max_message; }
    /// Bytes the buffer has room for (what a connection costs while it waits for a frame).
    std::size_t capacity() const { return buffer_.capacity(); }

    /// Room for at least `wanted` more bytes after what is held.
    std::span<char> space(std::size_t wanted);
    /// The socket has put n bytes into the last space().
    void commit(std::size_t n) { end_ += n; }
    /// The next complete message or control frame; nothing while more bytes are needed. After
    /// an error every further call gives the same error.
    std::optional<Event> next();

  private:
    struct Header {
        bool fin = false;
        unsigned opcode = 0;
        std::size_t header_size = 0;
        std::uint64_t length = 0;
        unsigned char mask[4] = {};
    };
    /// The header at the front of what is held; nothing while it is incomplete, an error event
    /// in `error` when it breaks the protocol.
    std::optional<Header> parse_header(std::optional<Event>& error) const;
    std::optional<Event> fail(std::uint16_t code);
    std::optional<Event> control_event(unsigned opcode, std::string_view payload);
    std::optional<Event> finish_message(std::string_view data, bool text);

    std::size_t max_message_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;  // what is held and not yet handed out
    std::size_t missing_ = 0;          // bytes the frame at the front still lacks
    std::string fragments_;            // a message in several frames, so far
    bool in_fragments_ = false;
    bool fragments_text_ = false;
    std::optional<Event> error_;
};

/// The header of an unmasked frame of `size` bytes as a server sends it (final, the opcode
/// given: 0x1 text, 0x8 close, 0xA pong); returns its length in `out`.
std::size_t ws_frame_header(unsigned opcode, std::size_t size, unsigned char (&out)[10]);

/// True for the close codes an endpoint may send (RFC 6455 7.4 and the IANA registry): 1000-1003,
/// 1007-1014 and the application codes 3000-4999. 1005, 1006 and 1015 only ever stand for a
/// missing code; the others are unassigned.
bool sendable_close_code(std::uint16_t code);

/// A close frame with its code, as a server sends it.
std::string ws_close_frame(std::uint16_t code);

}  // namespace server
