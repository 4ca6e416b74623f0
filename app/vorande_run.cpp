// vorande-run: see cli/run_command.h.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/run_command.h"

// Exits with whatever RunCommand returns. The vector starts at argv + 1, so the program's own name
// is not among the arguments.
int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    vorande::FdSink out(STDOUT_FILENO);
    vorande::FdSource in(STDIN_FILENO, false);
    return vorande::RunCommand(arguments, out, std::cerr, in);
}
