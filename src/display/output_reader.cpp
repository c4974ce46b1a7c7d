/*
 * Moves bytes from a terminal into a shared buffer on a background thread and hands them over in
 * bulk. Run appends under the mutex and puts a byte in the wake pipe when the buffer was empty;
 * Take drains that pipe and swaps the buffer out, which also lets a thread held at the limit go
 * on. Stop must join the thread before the pipes are closed.
 */
#include "display/output_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A program that writes faster than it is shown waits (its terminal fills)
// once this much is held.
constexpr size_t heldLimit = 1 << 20;

void Signal(int fd) {
    char byte = 1;
    ssize_t ignored = write(fd, &byte, 1);
    (void)ignored;
}

void Empty(int fd) {
    char chunk[64];
    while (read(fd, chunk, sizeof chunk) > 0) {
    }
}

void MakePipe(int& readEnd, int& writeEnd) {
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd = ends[0];
    writeEnd = ends[1];
}

}  // namespace

OutputReader::OutputReader(int terminal) : terminal_(terminal) {
    MakePipe(wakeRead_, wakeWrite_);
    MakePipe(stopRead_, stopWrite_);
    // The thread takes no signals: they stay the program thread's, whose
    // waits they end.
    sigset_t all, kept;
    sigfillset(&all);
    // A new thread inherits the signal mask of the one that starts it, hence the block before the
    // start and the restore after.
    pthread_sigmask(SIG_SETMASK, &all, &kept);
    thread_ = std::thread([this] { Run(); });
    pthread_sigmask(SIG_SETMASK, &kept, nullptr);
}

OutputReader::~OutputReader() {
    Stop();
    for (int fd : {wakeRead_, wakeWrite_, stopRead_, stopWrite_}) {
        if (fd >= 0) close(fd);
    }
}

void OutputReader::Run() {
    char chunk[65536];
    for (;;) {
        pollfd ready[2] = {{terminal_, POLLIN, 0}, {stopRead_, POLLIN, 0}};
        if (poll(ready, 2, -1) < 0 && errno != EINTR) break;
        if (ready[1].revents != 0) return;
        ssize_t n = read(terminal_, chunk, sizeof chunk);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        std::unique_lock<std::mutex> lock(mutex_);
        if (n <= 0) break;
        // Tested before the append, so the buffer can pass the limit by up to one chunk: 1048575
        // held bytes may become 1114111.
        roomMade_.wait(lock, [this] { return buffer_.size() < heldLimit || stopping_; });
        if (stopping_) return;
        bool wasEmpty = buffer_.empty();
        buffer_.append(chunk, static_cast<size_t>(n));
        lock.unlock();
        if (wasEmpty) Signal(wakeWrite_);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    Signal(wakeWrite_);
}

std::string OutputReader::Take() {
    // Drained before the swap: a wake sent in between costs at most one empty Take, where the
    // other order could lose the wake for new output.
    Empty(wakeRead_);
    std::string taken;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        taken.swap(buffer_);
    }
    roomMade_.notify_one();
    return taken;
}

bool OutputReader::Finished() {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_ && buffer_.empty();
}

void OutputReader::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // The thread may be waiting for room or sitting in poll, so both are woken.
    roomMade_.notify_one();
    Signal(stopWrite_);
    thread_.join();
}
