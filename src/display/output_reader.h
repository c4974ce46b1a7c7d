#pragma once

// Reads a program's terminal on a thread of its own, so that taking bytes
// from the kernel and emulating them overlap: a flood of output is shown at
// the speed of the emulation, not of the two one after the other. The
// thread only moves bytes; the emulation stays on the program's own thread.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class OutputReader {
public:
    explicit OutputReader(int terminal);
    ~OutputReader();  // stops the thread
    OutputReader(const OutputReader&) = delete;
    OutputReader& operator=(const OutputReader&) = delete;

    // Readable when output has come (or the terminal has closed).
    int ready() const { return wakeRead_; }
    // The output come since the last call.
    std::string Take();
    // True once the terminal gave end of file or an error.
    bool Finished();
    // Ends the thread; the terminal is then the caller's again.
    void Stop();

private:
    void Run();

    int terminal_;
    int wakeRead_ = -1, wakeWrite_ = -1;  // the thread tells the loop
    int stopRead_ = -1, stopWrite_ = -1;  // the loop tells the thread
    std::mutex mutex_;
    std::condition_variable roomMade_;
    std::string buffer_;
    bool finished_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
