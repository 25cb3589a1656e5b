// What the engine keeps over a long session stays bounded: the log holds its latest lines (and
// cuts a huge one).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"

namespace {

TEST(Log, KeepsTheLatestLinesInOrderOverALongSession) {
    engine::Log log;
    const int total = 10 * static_cast<int>(engine::Log::kKeptLines) + 7;
    for (int i = 0; i < total; ++i) log.writef("line {}", i);
    const auto& lines = log.lines();
    EXPECT_GE(lines.size(), engine::Log::kKeptLines);
    EXPECT_LE(lines.size(), engine::Log::kKeptLines + engine::Log::kKeptLines / 8);
    const int first = total - static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], fmt::format("line {}", first + static_cast<int>(i)));

    log.write(std::string(1 << 20, 'x'));
    EXPECT_EQ(log.lines().back().size(), engine::Log::kLongestLine);
}

}  // namespace
