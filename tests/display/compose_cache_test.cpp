/*
 * Feeds ComposeCacheFolder a table of settings and compares the folder it picks, where an empty
 * result means that no folder of the program's own is used.
 */
#include "display/compose_cache.h"

#include <gtest/gtest.h>

namespace {

struct FolderCase {
    const char* name;
    ComposeCacheSetting setting;
    const char* folder;
};

// Lets GoogleTest print the case name instead of the raw bytes of the struct.
void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class ComposeCache : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ComposeCache, KeepsItsOwnOnlyWhereLibX11WouldKeepNone) {
    EXPECT_EQ(ComposeCacheFolder(GetParam().setting), GetParam().folder);
}

// An absolute cache home wins over the home folder, and a relative one is passed over: "cache"
// with "/home/ana" still gives a folder under /home/ana/.cache. A relative home has nothing to
// fall back on and gives an empty result, as do root and a folder already set.
INSTANTIATE_TEST_SUITE_P(
    Settings, ComposeCache,
    ::testing::Values(FolderCase{"UnderTheHome",
                                 {"", "", "/home/ana", false, false},
                                 "/home/ana/.cache/vyr-orvane/compose"},
                      FolderCase{"UnderTheCacheHome",
                                 {"", "/var/tmp/ana", "/home/ana", false, false},
                                 "/var/tmp/ana/vyr-orvane/compose"},
                      FolderCase{"RelativeCacheHomeIgnored",
                                 {"", "cache", "/home/ana", false, false},
                                 "/home/ana/.cache/vyr-orvane/compose"},
                      FolderCase{
                          "AlreadyToldWhere", {"/tmp/mine", "", "/home/ana", false, false}, ""},
                      FolderCase{"TheUsersOwnCache", {"", "", "/home/ana", true, false}, ""},
                      FolderCase{"RootGetsNone", {"", "", "/root", false, true}, ""},
                      FolderCase{"NoHome", {"", "", "", false, false}, ""},
                      FolderCase{"RelativeHome", {"", "", "ana", false, false}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
