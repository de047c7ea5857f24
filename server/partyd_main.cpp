// partyd: the game-backend service as a program of its own.
#include <utility>  // before Boost.Asio: g++ 12 in C++20 mode needs it first

#include <chrono>
#include <cstdio>
#include <iostream>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include "server/data_folder.hpp"
#include "server/partyd_config.hpp"
#include "server/ws_server.hpp"

namespace {

double steady_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    server::PartydConfig config;
    std::string error;
    if (!server::parse_partyd_command_line(argc, argv, config, error)) {
        std::cerr << "partyd: " << error << "\n" << server::partyd_usage();
        return 2;
    }
    if (config.show_help) {
        std::cout << server::partyd_usage();
        return 0;
    }
    // A folder or database that cannot be used ends partyd before it listens, as a bad
    // option does; the database is only ever opened, never replaced.
    if (auto problem = server::unusable_data_folder(config.data_dir)) {
        std::cerr << "partyd: " << *problem << "\n";
        return 2;
    }
    // One write a line: the line may come from any of the threads.
    auto log = [](std::string_view line) {
        std::cerr << ("partyd: " + std::string(line) + "\n") << std::flush;
    };
    config.service.database = config.data_dir / "partyd.sqlite";
    server::Service service(config.service, steady_seconds, log);
    if (!service.ready()) return 2;  // the service has logged why, naming the file
    boost::asio::io_context io;
    server::WsServer ws(io, service, config.address, config.port, config.transport, log);
    if (!ws.ok()) return 1;
    service.set_ingame_endpoint(
        config.public_address.empty() ? config.address : config.public_address, ws.port());
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&](auto, int) { io.stop(); });
    std::cout << "partyd listening on " << config.address << ":" << ws.port() << std::endl;
    ws.run();
    return 0;
}
