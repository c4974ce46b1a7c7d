// The file browser entering a directory of many files, as it does on every
// change of directory: the directory read, the kind filter and the order of
// the page shown (ten rows and the item after them). A tenth of the files
// are programs (.exe), the rest are not. Against references in the same
// run: a bare readdir of the same directory, and readdir with an fstatat a
// file. Also the whole list placed, as scrolling to its end does. Wall time,
// min / median / max of alternating runs; the ratio is run by run.
//
//   browser_listing [--runs N]

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "browser/directory_listing.h"
#include "display/machine.h"

namespace fs = std::filesystem;

namespace {

constexpr int firstScreen = 11;  // the ten rows and whether an item follows

std::string MakeDrive(int files) {
    std::string drive =
        fs::temp_directory_path() / ("orvane-bench-listing-" + std::to_string(files));
    fs::remove_all(drive);
    fs::create_directories(drive + "/BIG");
    for (int i = 0; i < files; ++i) {
        std::string name = "fichier" + std::to_string(i) + (i % 10 == 0 ? ".exe" : ".txt");
        int fd = open((drive + "/BIG/" + name).c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0) close(fd);
    }
    return drive;
}

double Milliseconds(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The references: what the kernel's directory read costs, with and without
// a look at each file.
size_t BareReaddir(const std::string& host, bool statEach) {
    DIR* dir = opendir(host.c_str());
    if (dir == nullptr) return 0;
    size_t seen = 0;
    while (dirent* entry = readdir(dir)) {
        struct stat info;
        if (!statEach || fstatat(dirfd(dir), entry->d_name, &info, 0) == 0) ++seen;
    }
    closedir(dir);
    return seen;
}

int Listed(int upTo) {
    Listing listing;
    if (!ReadListing("C:\\BIG\\", "execute", listing)) return -1;
    return listing.CountUpTo(upTo);
}

struct Series {
    const char* name;
    std::vector<double> values;
};

void Print(const Series& series, const char* unit) {
    std::vector<double> sorted = series.values;
    std::sort(sorted.begin(), sorted.end());
    std::printf("  %-34s %8.2f / %8.2f / %8.2f %s\n", series.name, sorted.front(),
                sorted[sorted.size() / 2], sorted.back(), unit);
}

void Measure(int files, int runs) {
    std::string drive = MakeDrive(files);
    ResetMachine(nullptr, drive);
    const std::string host = drive + "/BIG";
    Series bare{"bare readdir", {}};
    Series stats{"readdir + fstatat a file", {}};
    Series enter{"entering (read + first page)", {}};
    Series whole{"the whole list placed", {}};
    Series ratio{"entering / bare readdir", {}};
    Series ratioStat{"entering / readdir + fstatat", {}};
    int shown = 0;
    int total = 0;
    Listed(firstScreen);  // the directory in the cache for every series alike
    for (int run = 0; run < runs; ++run) {
        bare.values.push_back(Milliseconds([&] { BareReaddir(host, false); }));
        stats.values.push_back(Milliseconds([&] { BareReaddir(host, true); }));
        enter.values.push_back(Milliseconds([&] { shown = Listed(firstScreen); }));
        whole.values.push_back(Milliseconds([&] { total = Listed(INT_MAX); }));
        ratio.values.push_back(enter.values.back() / bare.values.back());
        ratioStat.values.push_back(enter.values.back() / stats.values.back());
    }
    std::printf("%d files (%d listed, %d on the first screen), min / median / max of %d runs:\n",
                files, total, shown, runs);
    for (const Series* series : {&bare, &stats, &enter, &whole}) Print(*series, "ms");
    for (const Series* series : {&ratio, &ratioStat}) Print(*series, "x");
    fs::remove_all(drive);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    }
    for (int files : {10000, 100000}) Measure(files, runs);
    return 0;
}
