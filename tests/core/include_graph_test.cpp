// Every #include under src/ runs down the layers (or stays in its own folder):
// a layer may use only the layers below it. And the sources stay short.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> layers = {"core", "display", "widgets", "browser",
                                         "menu", "desktop", "startup"};

int Rank(const std::string& folder) {
    auto found = std::find(layers.begin(), layers.end(), folder);
    return found == layers.end() ? -1 : int(found - layers.begin());
}

struct Arrow {
    std::string file;
    std::string included;
};

// The project's own includes ("folder/name.h") of one source file whose
// folder is not below the includer's.
std::vector<Arrow> ArrowsUp(const fs::path& file, const std::string& folder) {
    static const std::regex own(R"(^\s*#\s*include\s*"([a-z_]+)/[^"]+")");
    std::vector<Arrow> up;
    std::ifstream in(file);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (!std::regex_search(line, match, own)) continue;
        const std::string target = match[1];
        if (target != folder && Rank(target) >= Rank(folder))
            up.push_back({file.filename().string(), line});
    }
    return up;
}

TEST(IncludeGraph, EveryLayerFolderIsKnown) {
    const fs::path src = fs::path(ORVANE_SOURCE_DIR) / "src";
    for (const auto& entry : fs::directory_iterator(src)) {
        if (entry.is_directory()) {
            EXPECT_GE(Rank(entry.path().filename().string()), 0)
                << entry.path() << " is not in the layer order";
        }
    }
}

TEST(IncludeGraph, NoIncludeRunsUp) {
    const fs::path src = fs::path(ORVANE_SOURCE_DIR) / "src";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        ++files;
        const std::string folder = entry.path().parent_path().filename().string();
        for (const Arrow& arrow : ArrowsUp(entry.path(), folder))
            ADD_FAILURE() << folder << "/" << arrow.file << " reaches up: " << arrow.included;
    }
    EXPECT_GT(files, 0) << "no sources found under " << src;
}

// A reader takes in a file whole: none grows past 450 lines.
TEST(SourceFiles, NoneIsLongerThan450Lines) {
    const fs::path src = fs::path(ORVANE_SOURCE_DIR) / "src";
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream in(entry.path());
        int lines = int(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
        EXPECT_LE(lines, 450) << entry.path();
    }
}

// The check itself: a fixture file with one arrow up and one down.
TEST(IncludeGraph, FindsAnArrowUpInAFixture) {
    const fs::path file = fs::temp_directory_path() / "orvane_include_fixture.cpp";
    std::ofstream(file) << "#include \"core/limits.h\"\n"
                           "#include \"widgets/button.h\"\n"
                           "#include \"desktop/main_loop.h\"\n"
                           "#include <vector>\n";
    const auto up = ArrowsUp(file, "widgets");
    fs::remove(file);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].included, "#include \"desktop/main_loop.h\"");
}

}  // namespace
