#pragma once

// The keeper's side of a session (see child_session.h): what runs in the
// process forked from the launcher, which makes only calls that are safe
// between fork and exec.

#include <cstdint>

// The plan as the keeper receives it: this header, then the strings one
// after the other, each ended by a NUL: the directory, what to say when the
// program cannot start, the arguments, the environment.
struct PlanHeader {
    uint32_t bytes;
    uint32_t arguments;
    uint32_t variables;
};

// Never returns: the keeper leaves once its program has ended, or at once
// when the socket closes before a plan came. `terminal` is the slave side of
// the session's pseudo-terminal.
[[noreturn]] void RunKeeper(int reports, int planSocket, int terminal);
