// Installing into a staging folder with cmake --install puts both programs,
// the help file, the desktop entry and the icons in their places.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The build folder is the one holding CMakeCache.txt above the vorande-run
// program that this test program was built with.
fs::path BuildFolder()
{
    for (fs::path folder = fs::path(VORANDE_RUN_PATH).parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (fs::exists(folder / "CMakeCache.txt")) return folder;
        if (folder == folder.root_path()) break;
    }
    return {};
}

std::map<std::string, std::string> ReadCache(const fs::path& build)
{
    std::map<std::string, std::string> entries;
    std::istringstream lines(ReadFile(build / "CMakeCache.txt"));
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(':');
        const auto equals = line.find('=');
        if (line.empty() || line[0] == '#' || line[0] == '/' || colon == std::string::npos ||
            equals == std::string::npos || colon > equals)
            continue;
        entries[line.substr(0, colon)] = line.substr(equals + 1);
    }
    return entries;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Width and height from a PNG file's header, or 0 x 0 when it is none.
std::pair<unsigned, unsigned> PngSize(const fs::path& path)
{
    const std::string bytes = ReadFile(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto word = [&bytes](std::size_t at) {
        unsigned value = 0;
        for (std::size_t k = 0; k < 4; ++k) value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
        return value;
    };
    return {word(16), word(20)};
}

class InstallTest : public testing::Test {
protected:
    void SetUp() override
    {
        build = BuildFolder();
        ASSERT_FALSE(build.empty()) << "no build folder above " << VORANDE_RUN_PATH;
        cache = ReadCache(build);
        std::random_device random;
        staging = fs::temp_directory_path() / ("vorande-install-" + std::to_string(random()));
        fs::remove_all(staging);
    }
    void TearDown() override
    {
        if (!staging.empty()) fs::remove_all(staging);
    }

    std::string CacheValue(const std::string& key, const std::string& otherwise) const
    {
        const auto found = cache.find(key);
        return found == cache.end() || found->second.empty() ? otherwise : found->second;
    }

    fs::path build;
    std::map<std::string, std::string> cache;
    fs::path staging;
};

TEST_F(InstallTest, StagingFolderHoldsTheProgramsHelpDesktopEntryAndIcons)
{
    const bool windows = CacheValue("VORANDE_GUI", "ON") == "ON";
    const fs::path log = staging.string() + ".log";
    const std::string command = Quoted(CacheValue("CMAKE_COMMAND", "cmake")) + " --install " + Quoted(build) +
                                " --prefix " + Quoted(staging) + " > " + Quoted(log) + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = ReadFile(log);
    fs::remove(log);
    ASSERT_EQ(status, 0) << command << "\n" << output;

    const fs::path bin = staging / CacheValue("CMAKE_INSTALL_BINDIR", "bin");
    const fs::path share = staging / CacheValue("CMAKE_INSTALL_DATAROOTDIR", "share");
    auto executable = [](const fs::path& path) {
        return fs::is_regular_file(path) && (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none;
    };
    EXPECT_TRUE(executable(bin / "vorande-run")) << output;
    const fs::path manPage = staging / CacheValue("CMAKE_INSTALL_MANDIR", "share/man") / "man1" / "vorande-run.1";
    EXPECT_EQ(ReadFile(manPage), ReadFile(fs::path(VORANDE_SOURCE_DIR) / "resources" / "vorande-run.1")) << output;
    if (!windows) GTEST_SKIP() << "built without the windows: only vorande-run is installed";

    EXPECT_TRUE(executable(bin / "vorande")) << output;

    const fs::path help = share / "vorande" / "vorhelp.hlp";
    ASSERT_TRUE(fs::is_regular_file(help)) << output;
    const std::string helpText = ReadFile(help);
    EXPECT_EQ(helpText, ReadFile(fs::path(VORANDE_SOURCE_DIR) / "resources" / "vorhelp.hlp"));
    EXPECT_NE(helpText.find("<a name=\"context-0\">"), std::string::npos);
    EXPECT_NE(helpText.find("<a name=\"context-100\">"), std::string::npos);

    const fs::path desktop = share / "applications" / "vorande.desktop";
    ASSERT_TRUE(fs::is_regular_file(desktop)) << output;
    const std::string entry = ReadFile(desktop);
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    for (const char* line : {"\nType=Application\n", "\nName=VORANDE\n", "\nExec=vorande\n", "\nIcon=vorande\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    for (unsigned size : {32u, 48u, 64u, 128u}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = share / "icons" / "hicolor" / folder / "apps" / "vorande.png";
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
}

}  // namespace
