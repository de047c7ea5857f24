#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace testing_support {

/// What a flooding WebSocket client sends over and over without logging in.
enum class WsFlood { Pongs, BadMessages, BadMessageAndPing, Parse4k, Pings };
inline constexpr WsFlood kWsFloods[] = {WsFlood::Pongs, WsFlood::BadMessages,
                                        WsFlood::BadMessageAndPing, WsFlood::Parse4k,
                                        WsFlood::Pings};

const char* ws_flood_name(WsFlood kind);
/// About 64 KiB of one flood's frames.
std::string ws_flood_burst(WsFlood kind);
/// A masked client frame of the opcode (payloads up to 64 KiB - 1).
std::string ws_client_frame(unsigned opcode, std::string_view payload);

/// The opening handshake's request of a client that writes its bytes by hand.
inline constexpr std::string_view kWsUpgrade =
    "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

/// A raw connection to a loopback port from the loopback address `from`, with reads and
/// writes that give up after `limit_ms`; -1 when it cannot connect.
int ws_raw_connect(std::uint16_t port, const char* from, int limit_ms);

/// Floods the loopback port from the address `from` until `stop`: opens a WebSocket by hand,
/// writes the burst again and again (reading and dropping whatever comes back) and opens a new
/// one whenever the server closes it. Returns how many connections it opened.
int ws_flood_until(std::uint16_t port, const char* from, const std::string& burst,
                   const std::atomic<bool>& stop);

}  // namespace testing_support
