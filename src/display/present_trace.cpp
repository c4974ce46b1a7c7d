/*
 * Appends one timestamped line per call of Note to the file that Open opened; while no descriptor
 * is held, Note returns at once.
 */
#include "display/present_trace.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <charconv>
#include <cstddef>

void PresentTrace::Open(const char* path) {
    // Reopening first gives up the descriptor already held, which would otherwise leak.
    Close();
    descriptor_ = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

void PresentTrace::Close() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
}

// Formed by hand and written in one call: the trace must not weigh on the
// frames it times.
void PresentTrace::Note(bool graphicsMode) {
    if (descriptor_ < 0) return;
    timespec at{};
    clock_gettime(CLOCK_REALTIME, &at);
    char line[40];
    char* end = std::to_chars(line, line + 20, static_cast<long long>(at.tv_sec)).ptr;
    *end++ = '.';
    long micros = at.tv_nsec / 1000;
    // Filled from the last digit backwards, so leading zeros stay: 1234 microseconds become
    // 001234.
    for (int digit = 6; digit-- > 0; micros /= 10) end[digit] = char('0' + micros % 10);
    end += 6;
    *end++ = ' ';
    *end++ = graphicsMode ? 'g' : 't';
    *end++ = '\n';
    [[maybe_unused]] ssize_t written = write(descriptor_, line, size_t(end - line));
}
