#include "tests/support/ws_flood.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace testing_support {

const char* ws_flood_name(WsFlood kind) {
    switch (kind) {
        case WsFlood::Pongs:
            return "pongs";
        case WsFlood::BadMessages:
            return "bad_1_byte";
        case WsFlood::BadMessageAndPing:
            return "bad_and_ping";
        case WsFlood::Parse4k:
            return "parse_4k";
        case WsFlood::Pings:
            return "ws_pings";
    }
    return "";
}

std::string ws_client_frame(unsigned opcode, std::string_view payload) {
    std::string f(1, static_cast<char>(0x80 | opcode));
    if (payload.size() < 126) {
        f += static_cast<char>(0x80 | payload.size());
    } else {
        f += static_cast<char>(0x80 | 126);
        f += static_cast<char>(payload.size() >> 8);
        f += static_cast<char>(payload.size() & 0xFF);
    }
    const char mask[4] = {0x5A, 0x3C, 0x71, 0x0E};
    f.append(mask, 4);
    for (std::size_t i = 0; i < payload.size(); ++i)
        f += static_cast<char>(payload[i] ^ mask[i & 3]);
    return f;
}

std::string ws_flood_burst(WsFlood kind) {
    std::string one;
    switch (kind) {
        case WsFlood::Pongs:
            one = ws_client_frame(0x1, R"({"op":"pong"})");
            break;
        case WsFlood::BadMessages:
            one = ws_client_frame(0x1, "x");
            break;
        case WsFlood::BadMessageAndPing:
            one = ws_client_frame(0x1, "x") + ws_client_frame(0x9, "p");
            break;
        case WsFlood::Parse4k:
            one = ws_client_frame(
                0x1, R"({"op":"user_info","token":"-","pad":")" + std::string(3950, 'p') + "\"}");
            break;
        case WsFlood::Pings:
            one = ws_client_frame(0x9, "p");
            break;
    }
    std::string burst;
    while (burst.size() < 64 * 1024)
        burst += one;
    return burst;
}

int ws_raw_connect(std::uint16_t port, const char* from, int limit_ms) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in local{}, remote{};
    local.sin_family = remote.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    remote.sin_port = htons(port);
    timeval limit{limit_ms / 1000, (limit_ms % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int ws_flood_until(std::uint16_t port, const char* from, const std::string& burst,
                   const std::atomic<bool>& stop) {
    int opened = 0;
    char scratch[65536];
    while (!stop && opened < 100000) {
        int fd = ws_raw_connect(port, from, 100);
        bool up = fd >= 0 && ::send(fd, kWsUpgrade.data(), kWsUpgrade.size(), MSG_NOSIGNAL) ==
                                 static_cast<ssize_t>(kWsUpgrade.size());
        ++opened;
        // The handshake's answer; anything after it is read with the flood's answers.
        std::string head;
        while (up && !stop && head.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(fd, scratch, sizeof scratch, 0);
            if (n <= 0 && !(n < 0 && errno == EAGAIN)) up = false;
            if (n > 0) head.append(scratch, static_cast<std::size_t>(n));
        }
        up = up && head.find(" 101 ") != std::string::npos;
        while (up && !stop) {
            ssize_t n = ::send(fd, burst.data(), burst.size(), MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN) up = false;
            for (;;) {
                ssize_t r = ::recv(fd, scratch, sizeof scratch, MSG_DONTWAIT);
                if (r == 0 || (r < 0 && errno != EAGAIN)) up = false;
                if (r <= 0) break;
            }
        }
        if (fd >= 0) ::close(fd);
        if (!up && !stop) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return opened;
}

}  // namespace testing_support
