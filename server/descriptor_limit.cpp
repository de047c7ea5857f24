/*
 * Raises the process's soft descriptor limit, takes off the descriptors in use and a reserve, and
 * divides the rest by the cost of one connection. The budget is plain data, which describe turns
 * into text. A failed system call is not reported: the code goes on with the limit or count it
 * has.
 */
#include "server/descriptor_limit.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>

namespace server {

namespace {

/// Descriptors the process has open now.
std::size_t open_descriptors() {
    // Where /proc cannot be read the count stays 0. The descriptor the iterator itself holds is
    // counted too.
    std::error_code ec;
    std::size_t n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

}  // namespace

DescriptorBudget fit_connections(std::size_t wanted, std::size_t per_connection,
                                 std::size_t spare) {
    DescriptorBudget b;
    rlimit rl{};
    if (::getrlimit(RLIMIT_NOFILE, &rl) != 0) {
        b.max_connections = wanted;
        return b;
    }
    if (rl.rlim_cur < rl.rlim_max) {
        rlimit raised = rl;
        // An unlimited hard limit still has the kernel's ceiling; a million is below it.
        raised.rlim_cur = rl.rlim_max == RLIM_INFINITY ? rlim_t{1} << 20 : rl.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) {
            rl = raised;
            b.raised = true;
        }
    }
    b.limit = rl.rlim_cur == RLIM_INFINITY ? std::uint64_t{1} << 20 : rl.rlim_cur;
    // With a limit of 1024, 10 open, 14 spare and 2 per connection, (1024 - 24) / 2 = 500
    // connections fit. The comparison below keeps the unsigned subtraction from wrapping.
    std::size_t used = open_descriptors() + spare;
    std::size_t fit =
        b.limit > used ? (b.limit - used) / std::max<std::size_t>(1, per_connection) : 0;
    b.max_connections = std::max<std::size_t>(1, std::min(wanted, fit));
    return b;
}

std::string describe(const DescriptorBudget& b, std::size_t wanted) {
    std::string line = "open descriptors limited to " + std::to_string(b.limit) +
                       (b.raised ? " (raised to the hard limit)" : "") + "; max_connections " +
                       std::to_string(b.max_connections);
    if (b.max_connections < wanted)
        line += " (of " + std::to_string(wanted) +
                " configured: each connection takes two descriptors)";
    return line;
}

}  // namespace server
