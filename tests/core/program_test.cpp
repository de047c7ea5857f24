// The program as a player's shell runs it: set-up it cannot use ends it at once with status 2
// and a line that says what is wrong; a stored address it cannot use leaves local play going.
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"
#include "tests/backend/partyd_process.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::run_program;

/// Menu clicks (1280 x 720, origin bottom left): yut's tile, then its network button.
constexpr const char* kOpenYutNetworkPanel = "20 click 1120 417\n40 click 985 230\n";

std::string first_line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

std::string file_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ProgramStartTest, AnUnusableDataFolderEndsTheProgramBeforeAnythingRuns) {
    const std::function<fs::path(const fs::path&)> folders[] = {
        [](const fs::path&) { return fs::path("/proc/partygames-data"); },
        [](const fs::path& tmp) {
            std::ofstream(tmp / "data") << "a file where the folder should be";
            return tmp / "data";
        },
        [](const fs::path& tmp) {
            std::ofstream(tmp / "file") << "a file above the folder";
            return tmp / "file" / "data";
        },
    };
    for (const auto& folder : folders) {
        testing_support::TempDir tmp;
        const fs::path dir = folder(tmp.path());
        SCOPED_TRACE(dir.string());
        auto run = run_program(
            {PARTYGAMES_PATH, "--headless", "--frames", "30", "--data-dir", dir.string()});
        ASSERT_TRUE(run.status.has_value()) << run.output;
        EXPECT_EQ(*run.status, 2) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_NE(
            run.output.find("partygames: the data folder " + dir.string() + " cannot be used: "),
            std::string::npos)
            << run.output;
    }
}

TEST(ProgramStartTest, AMalformedBackendAddressIsRefusedLikeABadOption) {
    const std::pair<const char*, const char*> addresses[] = {
        {"999.1.1.1:70000", "the port \"70000\""},
        {"999.1.1.1", "no IPv4 address"},
        {"host:abc", "the port \"abc\""},
        {":7350", "the host is empty"},
        {"", "the host is empty"},
        {"bad_host!", "no host name"},
        {"host:0", "from 1 to 65535"},
    };
    testing_support::TempDir data;
    for (const auto& [address, fault] : addresses) {
        SCOPED_TRACE(address);
        auto run = run_program({PARTYGAMES_PATH, "--headless", "--frames", "30", "--data-dir",
                                data.path().string(), "--backend", address});
        ASSERT_TRUE(run.status.has_value()) << run.output;
        EXPECT_EQ(*run.status, 2) << run.output;
        const std::string line = first_line(run.output);
        EXPECT_EQ(line.rfind("partygames: --backend \"" + std::string(address) + "\": ", 0), 0u)
            << run.output;
        EXPECT_NE(line.find(fault), std::string::npos) << run.output;
    }
    EXPECT_FALSE(fs::exists(data.path() / "settings.sqlite")) << "the program ran";
}

TEST(ProgramStartTest, AMalformedStoredAddressIsShownInTheNetworkPanelAndPlayGoesOn) {
    const std::pair<const char*, int> stored[] = {{"host:abc", 7350}, {"partyd.example", 70000}};
    for (const auto& [address, port] : stored) {
        SCOPED_TRACE(address);
        testing_support::TempDir data;
        {
            engine::Log quiet({}, false);
            engine::Settings settings(data.path() / "settings.sqlite", quiet);
            settings.set_string("lang", "English");
            settings.set_string("backend_address", address);
            settings.set_int("backend_port", port);
        }
        const fs::path script = data.path() / "panel.txt";
        std::ofstream(script) << kOpenYutNetworkPanel;
        auto run = run_program({PARTYGAMES_PATH, "--headless", "--frames", "60", "--data-dir",
                                data.path().string(), "--input", script.string()});
        ASSERT_TRUE(run.status.has_value()) << run.output;
        EXPECT_EQ(*run.status, 0) << run.output;
        EXPECT_NE(run.output.find("The server address in the settings is not valid: " +
                                  std::string(address)),
                  std::string::npos)
            << run.output;
    }
}

/// A player's program in a window's place: headless, on its own data folder, choosing yut's
/// network play through the menu as a player would.
class HeadlessPlayer {
  public:
    HeadlessPlayer(const std::string& backend, int frames) {
        const fs::path script = dir_.path() / "network.txt";
        std::ofstream(script) << kOpenYutNetworkPanel << "100 click 640 220\n";  // its PLAY
        process_ = std::make_unique<testing_support::ChildProcess>(
            std::vector<std::string>{PARTYGAMES_PATH, "--headless", "--frames",
                                     std::to_string(frames), "--data-dir", dir_.path().string(),
                                     "--input", script.string(), "--backend", backend},
            false, testing_support::ChildProcess::Errors::Discarded);
    }
    std::string log() const { return file_text(dir_.path() / "engine.log"); }
    bool logged(const std::string& text) const { return log().find(text) != std::string::npos; }
    std::optional<int> wait_exit(std::chrono::steady_clock::time_point deadline) {
        return process_->wait_exit(std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()));
    }
    int hearts() const {
        engine::Log quiet({}, false);
        return engine::Settings(dir_.path() / "settings.sqlite", quiet).get_int("heart", -1);
    }

  private:
    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::ChildProcess> process_;
};

TEST(ProgramNetworkTest, TwoHeadlessProgramsAreMatchedThroughPartydAndBothPlay) {
    backend_testing::PartydProcess partyd;
    ASSERT_TRUE(partyd.running());
    const std::string backend = "127.0.0.1:" + std::to_string(partyd.port());
    // Frames enough for two minutes of waiting at the real pace; play itself runs unpaced.
    constexpr int kFrames = 60 * 120;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);

    HeadlessPlayer first(backend, kFrames);
    // The second player comes once the first already waits for an opponent: the first one's
    // login, matching and gauge must count the real seconds that takes, not its frames.
    while (!first.logged("매칭신청") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(first.logged("매칭신청")) << first.log();
    HeadlessPlayer second(backend, kFrames);

    for (HeadlessPlayer* p : {&first, &second}) {
        const std::optional<int> status = p->wait_exit(deadline);
        ASSERT_TRUE(status.has_value()) << "still running:\n" << p->log();
        EXPECT_EQ(*status, 0) << p->log();
        // The service started their game room (the computer never does), and play began: its
        // heart was taken.
        EXPECT_TRUE(p->logged("게임시작")) << p->log();
        EXPECT_EQ(p->hearts(), 4) << p->log();
    }
}

}  // namespace
