// The screenshot run: the real program under Xvfb with software GL, driven through every
// screen. It is a CTest case of its own (label "screenshots", with a timeout), apart from the
// render suite, because it takes about half a minute. ./test installs Xvfb and Mesa's software
// GL first, so it runs on every machine; run by hand where Xvfb is missing it is skipped: the
// program then exits with 77, which CTest reports as a skip.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

std::filesystem::path buildFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// How many different colours a picture has, up to `enough`.
std::size_t colours(const std::filesystem::path& png, std::size_t enough) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 3);
    if (!pixels) return 0;
    std::set<unsigned> seen;
    for (int i = 0; i < w * h && seen.size() < enough; i += 97)
        seen.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    stbi_image_free(pixels);
    return seen.size();
}

TEST(Screenshots, EveryStepOfThePlayIsPicturedUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    const std::filesystem::path tool =
        std::filesystem::path(TRAIN_GAME_ASSETS) / ".." / "tools" / "screenshots.sh";
    const std::filesystem::path game = buildFolder() / "train-game";
    const std::filesystem::path out = buildFolder() / "screenshots";
    ASSERT_TRUE(std::filesystem::exists(game)) << "build train-game first";
    const std::string command =
        tool.string() + " " + game.string() + " " + out.string() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* shot :
         {"01-consent", "04-menu", "09-level-start", "10-driving", "11-pause", "12-win"}) {
        const auto png = out / (std::string(shot) + ".png");
        ASSERT_TRUE(std::filesystem::exists(png)) << png;
        // A drawn screen has panels, text and shading, not one flat colour.
        EXPECT_GE(colours(png, 64), 64u) << png;
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (failed == 0 && run.test_to_run_count() > 0 &&
        run.skipped_test_count() == run.test_to_run_count())
        return 77;
    return failed;
}
