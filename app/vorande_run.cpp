// vorande-run: see cli/run_command.h.
#include <iostream>
#include <string>
#include <vector>

#include "cli/run_command.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return vorande::RunCommand(arguments, std::cout, std::cerr);
}
