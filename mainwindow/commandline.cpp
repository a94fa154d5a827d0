// The game takes no options: Qt is given the program's name alone, and --help and --version
// answer in one line.
#include "commandline.h"

#include <cstdio>
#include <cstring>

const char* const CommandLine::Answer
    = "Quorvane 1.0: a code-breaking game played in its window; it takes no options";

namespace {

char programName[] = "quorvane"; // when the system gave none

} // namespace

CommandLine::CommandLine(int argc, char* argv[])
{
    qtArgv_[0] = argc > 0 && argv[0] ? argv[0] : programName;
    qtArgv_[1] = nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "--version") == 0)
            answered_ = true;
}

void CommandLine::printAnswer() const
{
    std::puts(Answer);
    std::fflush(stdout);
}
