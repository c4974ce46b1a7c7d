// The file browser entering a directory of many files: the directory read,
// the kind filter and the sort, as the browser does on every change of
// directory. A tenth of the files are programs (.exe), the rest are not.
//
//   browser_listing [--benchmark_filter=...]

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/directory_listing.h"
#include "display/machine.h"

namespace fs = std::filesystem;

namespace {

std::string MakeDrive(int files) {
    std::string drive =
        fs::temp_directory_path() / ("orvane-bench-listing-" + std::to_string(files));
    fs::create_directories(drive + "/BIG");
    for (int i = 0; i < files; ++i) {
        std::string name = "fichier" + std::to_string(i) + (i % 10 == 0 ? ".exe" : ".txt");
        int fd = open((drive + "/BIG/" + name).c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0) close(fd);
    }
    return drive;
}

void EnterDirectory(benchmark::State& bench) {
    const int files = static_cast<int>(bench.range(0));
    std::string drive = MakeDrive(files);
    ResetMachine(nullptr, drive);
    std::vector<ListedItem> items;
    for (auto _ : bench) {
        if (!ReadListing("C:\\BIG\\", "execute", items)) bench.SkipWithError("cannot list");
        benchmark::DoNotOptimize(items.data());
    }
    bench.counters["listed"] = static_cast<double>(items.size());
    fs::remove_all(drive);
}

}  // namespace

BENCHMARK(EnterDirectory)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
