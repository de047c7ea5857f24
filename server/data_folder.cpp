#include "server/data_folder.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace server {

std::optional<std::string> unusable_data_folder(const std::filesystem::path& dir) {
    auto refused = [&dir](const std::string& why) {
        return "the data folder " + dir.string() + " cannot be used: " + why;
    };
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return refused(ec.message());
    if (!std::filesystem::is_directory(dir, ec)) return refused("it is not a folder");
    // The permission bits do not tell (root passes them, a read-only mount refuses anyway):
    // only making a file does.
    std::string probe = (dir / ".write-check-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return refused(std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

}  // namespace server
