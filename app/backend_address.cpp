/*
 * Turns the text of a backend address into a host and a port, or into a message that says what is
 * wrong with it. The text is split at its first colon and the port is settled before the host is
 * looked at. The host is then cut at its dots and judged as an IPv4 address when each part is
 * digits, else as a host name. Only the spelling is checked: no name is looked up and nothing is
 * connected.
 */
#include "app/backend_address.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace app {

namespace {

/// Longest host name and label the name system allows.
constexpr std::size_t kMaxHostName = 253;
constexpr std::size_t kMaxLabel = 63;

// Empty labels are kept, so "a..b" gives "a", "" and "b", and a trailing dot gives an empty last
// label; host_label then refuses the name. The result holds at least one label.
std::vector<std::string> labels_of(const std::string& host) {
    std::vector<std::string> out(1);
    for (char c : host) {
        if (c == '.')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

bool all_digits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

/// An IPv4 address: four numbers from 0 to 255.
bool ipv4(const std::vector<std::string>& labels) {
    if (labels.size() != 4) return false;
    // The digit and length tests come first because std::stoi throws on text without digits and on
    // numbers too large for an int.
    return std::all_of(labels.begin(), labels.end(), [](const std::string& l) {
        return all_digits(l) && l.size() <= 3 && std::stoi(l) <= 255;
    });
}

bool host_label(const std::string& l) {
    auto allowed = [](unsigned char c) { return std::isalnum(c) != 0 || c == '-'; };
    return !l.empty() && l.size() <= kMaxLabel && std::all_of(l.begin(), l.end(), allowed) &&
           l.front() != '-' && l.back() != '-';
}

/// Why the host names no machine; empty when it does.
std::string host_fault(const std::string& host) {
    if (host.empty()) return "the host is empty";
    const auto labels = labels_of(host);
    // Names of digits alone do not exist: a host of digits and dots is an IPv4 address.
    if (std::all_of(labels.begin(), labels.end(), all_digits))
        return ipv4(labels) ? "" : "\"" + host + "\" is no IPv4 address";
    if (host.size() > kMaxHostName || !std::all_of(labels.begin(), labels.end(), host_label))
        return "\"" + host + "\" is no host name";
    return "";
}

}  // namespace

std::optional<BackendEndpoint> parse_backend_address(const std::string& address, int default_port,
                                                     std::string& error) {
    std::string host = address;
    int port = default_port;
    // A colon promises a port: "host:" is an error and doesn't fall back to default_port. With
    // "a:b:1" the port text is "b:1", which is refused.
    if (auto colon = address.find(':'); colon != std::string::npos) {
        host = address.substr(0, colon);
        const std::string digits = address.substr(colon + 1);
        port = -1;
        // Text that isn't one to five digits leaves port at -1, so the range check below refuses
        // it; "99999" is read and then refused by the same check.
        if (all_digits(digits) && digits.size() <= 5)
            std::from_chars(digits.data(), digits.data() + digits.size(), port);
        if (port < 1 || port > 65535) {
            error = "the port \"" + digits + "\" is not a whole number from 1 to 65535";
            return std::nullopt;
        }
    } else if (port < 1 || port > 65535) {
        error = "the port " + std::to_string(port) + " is not a whole number from 1 to 65535";
        return std::nullopt;
    }
    if (std::string fault = host_fault(host); !fault.empty()) {
        error = fault;
        return std::nullopt;
    }
    // The cast loses nothing, as both branches above have held port to 1 to 65535.
    return BackendEndpoint{host, static_cast<std::uint16_t>(port)};
}

}  // namespace app
