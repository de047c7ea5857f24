// partyd's reading of the frames a WebSocket client sends: messages split across reads or
// packed into one, fragments with control frames between them, and the frames that break the
// protocol.
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "server/ws_frames.hpp"

namespace {

using server::WsFrameReader;
using Kind = WsFrameReader::Kind;

/// A frame as a client sends it: masked, the length in its shortest form unless `length_form`
/// forces the 16-bit (126) or 64-bit (127) form.
std::string client_frame(unsigned first_byte, const std::string& payload, bool masked = true,
                         int length_form = 0) {
    // The caller gives the whole first byte, final and reserved bits included, so a test can build
    // fragments (0x01) or set a reserved bit (0xC1).
    std::string f(1, static_cast<char>(first_byte));
    const char mask_bit = masked ? '\x80' : '\0';
    std::size_t n = payload.size();
    // Forcing 127 on a short payload gives a length that is valid to decode but longer than
    // needed, which the reader has to refuse.
    if (length_form == 127 || (length_form == 0 && n >= 65536)) {
        f += static_cast<char>(mask_bit | 127);
        // The length goes out highest byte first: 70000 is 0x11170, so the eight bytes are 0, 0,
        // 0, 0, 0, 1, 0x11, 0x70.
        for (int i = 7; i >= 0; --i)
            f += static_cast<char>((static_cast<std::uint64_t>(n) >> (8 * i)) & 0xFF);
    } else if (length_form == 126 || n >= 126) {
        // The 16-bit form holds sizes up to 65535; forcing it on a larger payload would cut off
        // the high bits.
        f += static_cast<char>(mask_bit | 126);
        f += static_cast<char>(n >> 8);
        f += static_cast<char>(n & 0xFF);
    } else {
        f += static_cast<char>(mask_bit | static_cast<char>(n));
    }
    // The four mask bytes differ, so a reader that loses its place in the mask when a read cuts
    // the payload gives wrong text.
    const unsigned char mask[4] = {0x37, 0xFA, 0x21, 0x3D};
    if (masked) f.append(reinterpret_cast<const char*>(mask), 4);
    for (std::size_t i = 0; i < n; ++i)
        f += masked ? static_cast<char>(payload[i] ^ mask[i % 4]) : payload[i];
    return f;
}

// 0x81 is a final text frame, that is, a whole message in one frame.
std::string text(const std::string& p) {
    return client_frame(0x81, p);
}

// An event with its own copy of the data, so it can be kept and compared after the reader has
// reused its buffer. The tests expect code 0 for everything but errors and closes that carry a
// code.
struct Seen {
    Kind kind;
    std::string data;
    std::uint16_t code;
    bool operator==(const Seen&) const = default;
};

/// Feeds the bytes in pieces of `piece` bytes and collects what the reader hands out after
/// each piece (copied: the views last only until the next read).
std::vector<Seen> read_all(WsFrameReader& reader, const std::string& bytes, std::size_t piece) {
    std::vector<Seen> seen;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        std::size_t n = std::min(piece, bytes.size() - at);
        // The order is fixed: ask for room, copy into it, then commit as many bytes as were
        // copied. The room may be larger than asked for, but not smaller.
        auto room = reader.space(n);
        EXPECT_GE(room.size(), n);
        if (room.size() < n) return seen;
        std::memcpy(room.data(), bytes.data() + at, n);
        reader.commit(n);
        // One piece can complete several frames, so the reader is emptied before more bytes go in.
        while (auto e = reader.next()) {
            seen.push_back({e->kind, std::string(e->data), e->code});
            // A failed reader gives its error again on each call, so without this return the loop
            // would not end.
            if (e->kind == Kind::Error) return seen;
        }
    }
    return seen;
}

TEST(WsFramesTest, MessagesComeOutWholeHoweverTheReadsCutThem) {
    // 70000 bytes need the 64-bit length, the 300-byte message the 16-bit one and the others the
    // 7-bit one, so all three header forms are cut by the reads.
    const std::string big(70000, 'b');
    const std::string wire = text(R"({"op":"relay","text":"a"})") + text(std::string(300, 'm')) +
                             client_frame(0x82, std::string("\x00\xff", 2)) + text(big) + text("") +
                             text("한국어 日本語");
    const std::vector<Seen> expected = {{Kind::Message, R"({"op":"relay","text":"a"})", 0},
                                        {Kind::Message, std::string(300, 'm'), 0},
                                        {Kind::Message, std::string("\x00\xff", 2), 0},
                                        {Kind::Message, big, 0},
                                        {Kind::Message, "", 0},
                                        {Kind::Message, "한국어 日本語", 0}};
    // The whole wire at once tests packed frames; single bytes split each header, mask and
    // multi-byte character; 4096 lets the big message span many reads while the small ones share
    // one.
    for (std::size_t piece : {wire.size(), std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
        WsFrameReader reader(1 << 20);
        EXPECT_EQ(read_all(reader, wire, piece), expected) << "pieces of " << piece;
    }
}

TEST(WsFramesTest, FragmentsJoinAroundControlFrames) {
    // The code is 0x03E8, which is 1000, highest byte first. The text is joined on separately
    // because a "b" straight after \xe8 would be read as another hex digit.
    std::string close_payload = "\x03\xe8" + std::string("bye");
    // 0x01 starts a text without the final bit, 0x00 continues it and 0x80 ends it. The ping and
    // pong in between are handed out at once, ahead of the message they interrupt.
    const std::string wire = client_frame(0x01, "hel") + client_frame(0x89, "p1") +
                             client_frame(0x00, "lo ") + client_frame(0x8A, "") +
                             client_frame(0x80, "world") + client_frame(0x88, close_payload);
    WsFrameReader reader(1024);
    std::vector<Seen> expected = {{Kind::Ping, "p1", 0},
                                  {Kind::Pong, "", 0},
                                  {Kind::Message, "hello world", 0},
                                  {Kind::Close, "bye", 1000}};
    EXPECT_EQ(read_all(reader, wire, 2), expected);
    WsFrameReader split(1024);  // a character cut between two fragments is whole again
    // The three bytes are one character, so UTF-8 can't be judged a fragment at a time: the first
    // fragment alone ends in the middle of it.
    EXPECT_EQ(read_all(split, client_frame(0x01, "\xE2\x82") + client_frame(0x80, "\xAC"), 1),
              (std::vector<Seen>{{Kind::Message, "\xE2\x82\xAC", 0}}));
    WsFrameReader bare(1024);
    // A close may come without a code, and the reader reports that as 0.
    EXPECT_EQ(read_all(bare, client_frame(0x88, ""), 16),
              (std::vector<Seen>{{Kind::Close, "", 0}}));
}

TEST(WsFramesTest, FramesThatBreakTheProtocolEndTheConnectionWithTheirCode) {
    struct Case {
        const char* what;
        std::string wire;
        std::uint16_t code;
    };
    const std::size_t limit = 200;
    const Case cases[] = {
        {"unmasked", client_frame(0x81, "x", false), 1002},
        {"reserved bit", client_frame(0xC1, "x"), 1002},
        {"unknown opcode", client_frame(0x83, "x"), 1002},
        {"unknown control opcode", client_frame(0x8B, ""), 1002},
        {"continuation without a start", client_frame(0x80, "x"), 1002},
        {"new message inside fragments", client_frame(0x01, "a") + text("b"), 1002},
        {"fragmented ping", client_frame(0x09, "p"), 1002},
        {"ping over 125 bytes", client_frame(0x89, std::string(126, 'p')), 1002},
        {"close with a one-byte code", client_frame(0x88, "x"), 1002},
        {"close with a reason not in UTF-8", client_frame(0x88, "\x03\xe8ok\xC3("), 1007},
        {"length not in its shortest form", client_frame(0x81, "short", true, 126), 1002},
        {"64-bit length for a 16-bit size", client_frame(0x81, "short", true, 127), 1002},
        {"one frame over the limit", text(std::string(limit + 1, 'x')), 1009},
        {"fragments over the limit",
         client_frame(0x01, std::string(150, 'x')) + client_frame(0x80, std::string(51, 'x')),
         1009},
        {"text that is not UTF-8", text("ok\xC3("), 1007},
        {"UTF-8 cut between fragments' end",
         client_frame(0x01, "a") + client_frame(0x80, "\xE2\x82"), 1007},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Close codes no endpoint may send: below 1000, those that only stand for a missing code
    // (1005, 1006, 1015), the unassigned and those past the application range.
    std::deque<std::string> names;
    for (std::uint16_t code : {0, 999, 1004, 1005, 1006, 1015, 1016, 2999, 5000, 65535}) {
        std::string payload{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        names.push_back("close code " + std::to_string(code));
        all.push_back({names.back().c_str(), client_frame(0x88, payload), 1002});
    }
    for (const auto& c : all) {
        WsFrameReader reader(limit);
        auto seen = read_all(reader, c.wire + text("after"), 1);
        ASSERT_FALSE(seen.empty()) << c.what;
        EXPECT_EQ(seen.back(), (Seen{Kind::Error, "", c.code})) << c.what;
        auto again = reader.next();  // the reader stays failed
        ASSERT_TRUE(again) << c.what;
        EXPECT_EQ(again->kind, Kind::Error) << c.what;
    }
    // Exactly at the limit, and the sizes that need the longer length forms, are fine.
    WsFrameReader reader(limit);
    EXPECT_EQ(read_all(reader, text(std::string(limit, 'x')), 7),
              (std::vector<Seen>{{Kind::Message, std::string(limit, 'x'), 0}}));
}

TEST(WsFramesTest, CloseCodesThatMayBeSentComeThrough) {
    for (std::uint16_t code : {1000, 1001, 1002, 1003, 1007, 1008, 1011, 1014, 3000, 4999}) {
        WsFrameReader reader(1024);
        std::string payload{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        EXPECT_EQ(read_all(reader, client_frame(0x88, payload + "bye \xE2\x82\xAC"), 3),
                  (std::vector<Seen>{{Kind::Close, "bye \xE2\x82\xAC", code}}))
            << code;
    }
}

TEST(WsFramesTest, ALongFrameCostsOnlyTheBytesThatHaveCome) {
    WsFrameReader reader(4096);
    const std::string wire = text(std::string(65536, 'L'));
    auto feed = [&](std::size_t from, std::size_t n) {
        auto room = reader.space(4096);
        ASSERT_GE(room.size(), n);
        std::memcpy(room.data(), wire.data() + from, n);
        reader.commit(n);
    };
    // Over the limit of the frames before a login: refused on its header alone.
    feed(0, 14);
    auto refused = reader.next();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, 1009);

    // Within a longer limit (after a login) a header that announces 64 KiB and a few bytes
    // hold no more room than one read's.
    WsFrameReader wide(4096);
    wide.set_max_message(1 << 20);
    auto room = wide.space(4096);
    std::memcpy(room.data(), wire.data(), 14);
    wide.commit(14);
    EXPECT_FALSE(wide.next());
    room = wide.space(4096);
    EXPECT_LE(wide.capacity(), 8192u);
    // The rest comes in reads of 4 KiB: the buffer grows with it and the message is whole.
    std::size_t at = 14;
    std::optional<WsFrameReader::Event> message;
    while (!message && at < wire.size()) {
        room = wide.space(4096);
        std::size_t n = std::min(room.size(), wire.size() - at);
        std::memcpy(room.data(), wire.data() + at, n);
        wide.commit(n);
        at += n;
        message = wide.next();
    }
    ASSERT_TRUE(message);
    EXPECT_EQ(message->data, std::string(65536, 'L'));
    // Handed out, the long message's room is given back.
    wide.space(4096);
    EXPECT_LE(wide.capacity(), 16384u);
}

TEST(WsFramesTest, ServerFramesUseTheShortestLength) {
    struct Case {
        std::size_t size;
        std::vector<unsigned char> header;
    };
    // The sizes sit on both sides of each change of form: 125 is the last to fit the second byte,
    // 65535 the last to fit 16 bits. Server frames carry no mask, so the mask bit stays clear.
    const Case cases[] = {
        {0, {0x81, 0}},
        {125, {0x81, 125}},
        {126, {0x81, 126, 0, 126}},
        {65535, {0x81, 126, 0xFF, 0xFF}},
        {65536, {0x81, 127, 0, 0, 0, 0, 0, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        // Ten bytes hold the longest header: two bytes and a 64-bit length.
        unsigned char out[10];
        std::size_t n = server::ws_frame_header(0x1, c.size, out);
        EXPECT_EQ(std::vector<unsigned char>(out, out + n), c.header) << c.size;
    }
    // 0x88 is a final close frame, 2 its payload length, and 0x03F1 is 1009.
    EXPECT_EQ(server::ws_close_frame(1009), std::string("\x88\x02\x03\xf1", 4));
}

}  // namespace
