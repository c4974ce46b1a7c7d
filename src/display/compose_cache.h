#pragma once

// libX11 reads the locale's Compose table each time a program opens its
// input method: half a megabyte on a UTF-8 locale, a sixth of the
// launcher's start. It keeps a parsed copy only in $XCOMPOSECACHE, or in
// ~/.compose-cache where the user made that folder, and never for root.
// The launcher points libX11 at a cache of its own while its window opens,
// so that every start after the first skips the reading. The window opens
// before any other thread starts, so the environment may change then.

#include <string>

struct ComposeCacheSetting {
    std::string composeCache;      // $XCOMPOSECACHE
    std::string cacheHome;         // $XDG_CACHE_HOME
    std::string home;              // $HOME
    bool userCacheExists = false;  // ~/.compose-cache is a folder
    bool root = false;
};

// The folder to keep the cache in; empty where libX11 is already told
// where, has the user's own, or would keep none.
std::string ComposeCacheFolder(const ComposeCacheSetting& setting);

// For as long as it lives, XCOMPOSECACHE names the launcher's cache folder,
// made if need be; programs launched later do not inherit it.
class ComposeCacheWhileOpening {
public:
    ComposeCacheWhileOpening();
    ~ComposeCacheWhileOpening();
    ComposeCacheWhileOpening(const ComposeCacheWhileOpening&) = delete;
    ComposeCacheWhileOpening& operator=(const ComposeCacheWhileOpening&) = delete;

private:
    bool set_ = false;
};
