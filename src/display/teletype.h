#pragma once

// The text screen as a terminal for a child's output: UTF-8 in, code page
// 437 on the screen, with carriage return, line feed, backspace, tab and
// scrolling; escape sequences are dropped.

#include <cstdint>
#include <string>

class Teletype {
public:
    void Write(const std::string& bytes);

private:
    enum class Escape { none, start, controlSequence, operatingCommand, operatingEscape, oneMore };
    void Feed(uint8_t byte);
    void FeedEscape(uint8_t byte);
    void Control(uint8_t byte);
    void Print(uint8_t character);
    void LineFeed();

    Escape escape_ = Escape::none;
    std::string sequence_;  // the UTF-8 sequence being gathered
    int awaited_ = 0;       // continuation bytes still to come
    bool pendingWrap_ = false;
};
