/*
 * Points XCOMPOSECACHE at a per-user folder while an object lives. The constructor gathers the
 * environment into a plain setting, ComposeCacheFolder chooses from that alone, and the folder
 * must exist before the variable names it.
 */
#include "display/compose_cache.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

ComposeCacheSetting CurrentSetting() {
    ComposeCacheSetting setting;
    setting.composeCache = Variable("XCOMPOSECACHE");
    setting.cacheHome = Variable("XDG_CACHE_HOME");
    setting.home = Variable("HOME");
    std::error_code error;
    // With the error code passed, a home that cannot be examined counts as having no such folder
    // instead of throwing.
    setting.userCacheExists = !setting.home.empty() && std::filesystem::is_directory(
                                                           setting.home + "/.compose-cache", error);
    setting.root = geteuid() == 0;
    return setting;
}

}  // namespace

std::string ComposeCacheFolder(const ComposeCacheSetting& setting) {
    if (!setting.composeCache.empty() || setting.userCacheExists || setting.root) return "";
    // The XDG rule: a cache home that is not an absolute path is ignored.
    if (!setting.cacheHome.empty() && setting.cacheHome[0] == '/')
        return setting.cacheHome + "/vyr-orvane/compose";
    // HOME=/home/u with a relative XDG_CACHE_HOME gives /home/u/.cache/vyr-orvane/compose.
    if (!setting.home.empty() && setting.home[0] == '/')
        return setting.home + "/.cache/vyr-orvane/compose";
    return "";
}

ComposeCacheWhileOpening::ComposeCacheWhileOpening() {
    std::string folder = ComposeCacheFolder(CurrentSetting());
    if (folder.empty()) return;
    std::error_code error;
    // A folder already there returns false without an error, so the error decides, not the result.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) return;
    set_ = setenv("XCOMPOSECACHE", folder.c_str(), 0) == 0;
}

ComposeCacheWhileOpening::~ComposeCacheWhileOpening() {
    // A non-empty value from the user leaves set_ false and so survives.
    if (set_) unsetenv("XCOMPOSECACHE");
}
