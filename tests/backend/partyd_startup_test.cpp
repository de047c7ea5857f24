// partyd refuses a data folder or database it cannot use before it listens, in one line, and
// never replaces a database it was given.
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/child_process.hpp"
#include "tests/support/temp_dir.hpp"

namespace backend_testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, so the before and after copies can be compared
// exactly. A file that cannot be opened gives an empty string.
std::string file_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One way to start the program that must fail. The preparation runs inside the loop on a temporary
// folder made for that case alone, so no case sees the files of another.
struct BadStart {
    const char* what;
    /// Prepares the temporary folder; returns the data folder to give and the path the
    /// refusal must name.
    std::function<std::pair<fs::path, fs::path>(const fs::path& tmp)> prepare;
    /// A part of the reason the line must give.
    const char* reason;
};

TEST(PartydStartTest, RefusesAFolderOrDatabaseItCannotUseAndKeepsTheFile) {
    const BadStart cases[] = {
        {"a folder that cannot be made",
         [](const fs::path&) {
             // The proc file system belongs to the kernel and takes no new folders, not even from
             // root, so this case fails whoever runs the test.
             return std::pair{fs::path("/proc/partyd-data"), fs::path("/proc/partyd-data")};
         },
         "cannot be used"},
        {"a file in the folder's place",
         [](const fs::path& tmp) {
             // The stream is a temporary that closes at the end of the statement, so the text is
             // on disk before the program starts.
             std::ofstream(tmp / "data") << "not a folder";
             return std::pair{tmp / "data", tmp / "data"};
         },
         "cannot be used"},
        {"a folder under a file",
         [](const fs::path& tmp) {
             std::ofstream(tmp / "file") << "not a folder";
             // A path that goes through a regular file gets its own system error, and its text is
             // the expected reason.
             return std::pair{tmp / "file" / "data", tmp / "file" / "data"};
         },
         "Not a directory"},
        {"a database that is no database",
         [](const fs::path& tmp) {
             // The first line takes the place of the signature SQLite looks for, and the file is
             // far longer than a SQLite header, so it can't pass for an empty or new database.
             std::ofstream(tmp / "partyd.sqlite", std::ios::binary)
                 << "accounts of another program, not SQLite at all\n"
                 << std::string(5000, '\x7f');
             return std::pair{tmp, tmp / "partyd.sqlite"};
         },
         "file is not a database"},
        {"a folder in the database's place",
         [](const fs::path& tmp) {
             fs::create_directory(tmp / "partyd.sqlite");
             return std::pair{tmp, tmp / "partyd.sqlite"};
         },
         "unable to open database file"},
    };
    for (const BadStart& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir tmp;
        auto [data_dir, named] = c.prepare(tmp.path());
        const fs::path db = data_dir / "partyd.sqlite";
        // A folder in the database's place is no regular file, so that case has no content to
        // compare and skips the last check.
        const bool had_db = fs::is_regular_file(db);
        const std::string before = had_db ? file_text(db) : "";

        // Port 0 lets the system choose, so a program that wrongly starts can't clash with another
        // service.
        auto run = testing_support::run_program(
            {PARTYD_PATH, "--port", "0", "--data-dir", data_dir.string()});
        ASSERT_TRUE(run.status.has_value()) << "still running:\n" << run.output;
        EXPECT_EQ(*run.status, 2) << run.output;
        // The line break is counted too: a second line, or a line without its end, fails here.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_NE(run.output.find(named.string()), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        if (had_db) {
            EXPECT_EQ(file_text(db), before) << "the database was written to";
        }
    }
}

TEST(PartydStartTest, FitsItsConnectionsToTheDescriptorLimitAndSaysSo) {
    struct Case {
        const char* ulimit;  // the shell's limit for partyd: both, or the soft one alone
        const char* says;
        std::size_t most;  // the largest max_connections that fits
    };
    // With a hard limit of 64 a handful of connections fit; with only the soft limit low,
    // partyd raises it to the hard one first.
    const Case cases[] = {{"ulimit -n 64", "open descriptors limited to 64; max_connections ", 20},
                          {"ulimit -S -n 64", "(raised to the hard limit)", 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ulimit);
        testing_support::TempDir tmp;
        auto run = testing_support::run_program(
            {"/bin/sh", "-c", std::string(c.ulimit) + " && exec \"$0\" \"$@\"", PARTYD_PATH,
             "--port", "0", "--data-dir", tmp.path().string()},
            std::chrono::seconds(2));
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("partyd listening on "), std::string::npos) << run.output;
        auto at = run.output.find("max_connections ");
        ASSERT_NE(at, std::string::npos) << run.output;
        std::size_t kept = std::stoul(run.output.substr(at + 16));
        EXPECT_GE(kept, 1u);
        EXPECT_LE(kept, c.most);
    }
}

}  // namespace
}  // namespace backend_testing
