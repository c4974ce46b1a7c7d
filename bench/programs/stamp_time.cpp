// Writes the wall-clock time it started at (seconds, microseconds) to the
// file its argument names: the moment a launched program began.

#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (argc < 2) return 2;
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) return 1;
    std::fprintf(out, "%lld.%06ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
    return std::fclose(out) == 0 ? 0 : 1;
}
