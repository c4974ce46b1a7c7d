#pragma once

// A launched program on the text screen's terminal, until it ends or the
// window is closed (then it is hung up, and ended after two seconds).

#include "display/child_session.h"

// The wait status, or -1 when the program could not be started at all;
// `hungUp` tells whether a close ended it.
int RunOnTerminal(const ChildPlan& plan, bool& hungUp);
