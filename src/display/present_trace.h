#pragma once

// A line per present, its wall-clock time and g or t for the mode, for
// the benchmarks that time the window (ORVANE_TRACE_PRESENT names the file).

class PresentTrace {
public:
    PresentTrace() = default;
    PresentTrace(const PresentTrace&) = delete;
    PresentTrace& operator=(const PresentTrace&) = delete;
    ~PresentTrace() { Close(); }

    void Open(const char* path);
    void Close();
    void Note(bool graphicsMode);
    bool IsOpen() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};
