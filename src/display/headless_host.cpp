/*
 * Plays a script of input steps against the emulated PC on a clock made by counting polls. Poll
 * adds one to the count, plays the steps that have fallen due and requests a close once the script
 * and its last pause are over. Between BeginCommand and EndCommand the steps fall due by the
 * steady real clock instead, and those two calls carry the unfinished pause across. TextScreenDump
 * serves both the dump step and the text Shutdown prints.
 */
#include "display/headless_host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "display/cp437.h"
#include "display/machine.h"
#include "display/png_writer.h"

HeadlessHost::HeadlessHost(std::vector<ScriptStep> steps, double startTime)
    : steps_(std::move(steps)), base_(startTime) {
    while (next_ < steps_.size() && steps_[next_].kind == StepKind::setClock)
        SetClock(steps_[next_++].clockTime);
}

// Due times count from the last clock setting, so the poll count and both due marks return to zero
// together; a nextDue_ left at 60 would hold the script up for another minute.
void HeadlessHost::SetClock(double time) {
    base_ = time;
    polls_ = 0;
    nextDue_ = 0;
    duePoll_ = 0;
}

namespace {

double RealSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool IsPointerStep(StepKind kind) {
    return kind == StepKind::move || kind == StepKind::down || kind == StepKind::up;
}

}  // namespace

// With 2 virtual seconds of a pause left, the next step falls due 2 real seconds from now;
// EndCommand turns what then remains back into virtual time.
void HeadlessHost::BeginCommand() noexcept {
    inCommand_ = true;
    realDue_ = RealSeconds() + std::max(0.0, nextDue_ - Elapsed());
}

void HeadlessHost::EndCommand() noexcept {
    inCommand_ = false;
    nextDue_ = Elapsed() + std::max(0.0, realDue_ - RealSeconds());
    duePoll_ = 0;  // looked at again on the next poll
}

// The smallest count of polls whose elapsed time, worked out as Elapsed()
// does, is at least `due`: the product only grows with the count.
long long HeadlessHost::FirstPollReaching(double due) {
    if (!(due > 0)) return 0;
    // A count this large could overflow the cast to long long.
    if (due / pollStep > 1e18) return std::numeric_limits<long long>::max();
    // The division may round either way, so the loops settle the count with Elapsed's own product:
    // 0.0003 gives 1.2, rounded up to 2, and poll 1 at 0.00025 is still too early.
    auto polls = static_cast<long long>(std::ceil(due / pollStep));
    while (polls > 0 && ElapsedAt(polls - 1) >= due) --polls;
    while (ElapsedAt(polls) < due) ++polls;
    return polls;
}

void HeadlessHost::PollInCommand(Machine& pc) {
    double now = RealSeconds();
    // Late steps catch up within one call: with now 0.5 past realDue_ and pauses of 0.2, three
    // steps play.
    while (next_ < steps_.size() && now >= realDue_) {
        const ScriptStep& step = steps_[next_++];
        if (!IsPointerStep(step.kind)) Play(pc, step);
        realDue_ += step.delayAfter;
    }
    if (next_ == steps_.size() && now >= realDue_) pc.closeRequested = true;
}

void HeadlessHost::Poll(Machine& pc) noexcept {
    if (inCommand_) {
        PollInCommand(pc);
        return;
    }
    ++polls_;
    if (polls_ < duePoll_) return;
    while (next_ < steps_.size() && Elapsed() >= nextDue_) {
        const ScriptStep& step = steps_[next_++];
        Play(pc, step);
        // Added after Play, since a setClock step zeroes nextDue_ and its own pause must count
        // from the new time.
        nextDue_ += step.delayAfter;
    }
    // The script has run out once its last pause is over: close as by quit.
    if (next_ == steps_.size() && Elapsed() >= nextDue_) pc.closeRequested = true;
    duePoll_ = FirstPollReaching(nextDue_);
}

void HeadlessHost::Play(Machine& pc, const ScriptStep& step) {
    switch (step.kind) {
        case StepKind::setClock:
            SetClock(step.clockTime);
            break;
        case StepKind::move:
            pc.mouse.x = step.x;
            pc.mouse.y = step.y;
            break;
        case StepKind::down:
        case StepKind::up:
            (step.right ? pc.mouse.right : pc.mouse.left) = step.kind == StepKind::down;
            break;
        case StepKind::key:
            PushKey(pc, step.keyStroke);
            break;
        case StepKind::wait:
            break;
        case StepKind::shot:
            if (!WriteScreenPng(pc, step.file, step.withPointer)) {
                std::fprintf(stderr, "orvane: cannot write the screenshot %s\n", step.file.c_str());
            }
            break;
        case StepKind::textDump: {
            std::ofstream out(step.file, std::ios::binary | std::ios::trunc);
            out << TextScreenDump(pc.vga, false);
            if (!out)
                std::fprintf(stderr, "orvane: cannot write the text screen to %s\n",
                             step.file.c_str());
            break;
        }
        case StepKind::quit:
            pc.closeRequested = true;
            break;
    }
}

void HeadlessHost::Shutdown(const Machine& pc, int) noexcept {
    if (pc.vga.graphicsMode) return;
    std::string dump = TextScreenDump(pc.vga, true);
    std::fwrite(dump.data(), 1, dump.size(), stdout);
    std::fflush(stdout);
}

std::string TextScreenDump(const VgaState& vga, bool dropEmptyTail) {
    std::vector<std::string> rows;
    for (int row = 0; row < textRows; ++row) {
        std::string cells(reinterpret_cast<const char*>(&vga.textChars[row * textColumns]),
                          textColumns);
        for (char& c : cells) {
            if (c == 0) c = ' ';  // a cell never written holds nothing to show
        }
        // Trimmed while one byte is still one cell; in UTF-8 a character may take several.
        size_t end = cells.find_last_not_of(' ');
        rows.push_back(end == std::string::npos ? "" : Cp437ScreenToUtf8(cells.substr(0, end + 1)));
    }
    if (dropEmptyTail) {
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
    }
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}
