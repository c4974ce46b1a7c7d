#pragma once

// The interactive shell of "Aller sous dos": the user's shell (SHELL, or
// /bin/sh), which ends with EXIT as the DOS shell does as well as with exit.

#include <string>
#include <vector>

struct ShellStart {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;  // added to the child's
    std::string startFile;                 // written for the shell; removed after it
};

ShellStart PlanInteractiveShell();
// Removes what PlanInteractiveShell wrote.
void ForgetInteractiveShell(const ShellStart& start);
