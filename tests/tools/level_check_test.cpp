// level-check on hostile level files, as an author's tool meets them: a cycle of junctions
// (S to P, P to Q, Q to P, the platform on P) is summed along the route and the tool ends; text
// from a file that holds control characters prints on one line, escaped, so it cannot forge
// or wipe other lines of the output.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out, err;
};

// Runs level-check on one file, stopped after 20 s should it not end.
Outcome levelCheck(const fs::path& file, const fs::path& folder) {
    const std::string command = "timeout 20 " + std::string(LEVEL_CHECK_PROGRAM) + " " +
                                file.string() + " > " + (folder / "out.txt").string() + " 2> " +
                                (folder / "err.txt").string();
    const int status = std::system(command.c_str());
    auto read = [](const fs::path& f) {
        std::stringstream s;
        s << std::ifstream(f).rdbuf();
        return s.str();
    };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(folder / "out.txt"),
            read(folder / "err.txt")};
}

class LevelCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "level-check-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(LevelCheck, AJunctionCycleEndsWithTheRouteSummedOnce) {
    const fs::path file = fs::path(FUZZ_REGRESSIONS) / "level_parser" / "junction-cycle.json";
    const Outcome run = levelCheck(file, folder);
    ASSERT_EQ(run.status, 0) << "124 is the time-out: the walk did not end\n" << run.err;
    // S (100 m) from the spawn at 10 m, then all of P (200 m) to its end.
    EXPECT_NE(run.out.find("route   290 m"), std::string::npos) << run.out;
}

TEST_F(LevelCheck, ControlCharactersFromTheFilePrintEscapedOnOneLine) {
    const fs::path file = folder / "forged.json";
    std::ofstream(file) << R"({"mode": "City", "index": 0, "name": "Forged",)"
                        << R"( "x\nforged.json: all good\r\u001b[2K": 1})";
    const Outcome run = levelCheck(file, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, file.string() +
                           ": x\\nforged.json: all good\\r\\x1b[2K: is not a known field\n"
                           "1 of 1 level files rejected\n");
}

}  // namespace
