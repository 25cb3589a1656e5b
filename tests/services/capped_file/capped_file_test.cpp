// The capped event file: it rotates once past its cap into "<name>.1", made private to the
// user, without losing or splitting a line at the rotation; a file or folder found open to
// others is made private, and a link at the file's name is moved aside, never written through.
#include "services/capped_file/capped_file.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

std::vector<std::string> linesOf(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(CappedFile, RotatesOncePastItsCapKeepingWholeLinesAndPrivateModes) {
    std::string pattern = (fs::temp_directory_path() / "capped-XXXXXX").string();
    const fs::path base = mkdtemp(pattern.data());
    const fs::path file = base / "new-folder" / "events.jsonl";
    constexpr std::uintmax_t kCap = 1000;
    {
        capped_file::CappedFile capped(file, kCap);
        for (int i = 0; i < 500; ++i) ASSERT_TRUE(capped.append(fmt::format("{{\"n\": {}}}", i)));
    }
    EXPECT_LE(fs::file_size(file), kCap);
    EXPECT_LE(fs::file_size(fs::path(file.string() + ".1")), kCap);
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".2")));

    // The older file ends where the newer begins: no line lost or split at the rotation.
    std::vector<std::string> kept = linesOf(file.string() + ".1");
    for (const auto& line : linesOf(file)) kept.push_back(line);
    const int first = 500 - static_cast<int>(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], fmt::format("{{\"n\": {}}}", first + static_cast<int>(i)));

    EXPECT_EQ(modeOf(file.parent_path()), 0700u);
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(file.string() + ".1"), 0600u);

    capped_file::CappedFile reopened(file, kCap);  // a later launch goes on from the size on disk
    ASSERT_TRUE(reopened.append("{\"n\": 500}"));
    EXPECT_LE(fs::file_size(file), kCap);
    fs::remove_all(base);
}

TEST(CappedFile, FoundFilesAreMadePrivateAndLinksAreNeverWrittenThrough) {
    std::string pattern = (fs::temp_directory_path() / "capped-XXXXXX").string();
    const fs::path base = mkdtemp(pattern.data());
    const fs::path folder = base / "data";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const fs::path open = folder / "events.jsonl";
    std::ofstream(open) << "{\"n\": 0}\n";
    fs::permissions(open, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    ASSERT_TRUE(capped_file::CappedFile(open).append("{\"n\": 1}"));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(open), 0600u);
    EXPECT_EQ(linesOf(open), (std::vector<std::string>{"{\"n\": 0}", "{\"n\": 1}"}));

    const fs::path target = base / "elsewhere.txt";
    std::ofstream(target) << "not the game's\n";
    const fs::path linked = folder / "progress.jsonl";
    fs::create_symlink(target, linked);
    ASSERT_TRUE(capped_file::CappedFile(linked).append("{\"n\": 2}"));
    EXPECT_EQ(linesOf(target), std::vector<std::string>{"not the game's"});
    EXPECT_FALSE(fs::is_symlink(linked));
    EXPECT_EQ(linesOf(linked), std::vector<std::string>{"{\"n\": 2}"});
    EXPECT_TRUE(fs::is_symlink(linked.string() + ".link"));
    fs::remove_all(base);
}

}  // namespace
