#pragma once

#include <functional>

#include "support/scripted_host.h"

// Runs an interactive routine until it returns or the script runs out; true
// when it returned by itself before that.
inline bool Returns(const std::function<void()>& routine) {
    try {
        routine();
    } catch (const ScriptExhausted&) {
        return false;
    }
    return true;
}
