// The game takes no options: Qt is given the program's name alone, and --help and --version
// answer in one line.
#pragma once

#include <array>

class CommandLine {
public:
    // What the game was started with; any argument but --help and --version is ignored.
    CommandLine(int argc, char* argv[]);
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // True when --help or --version was given: the line is printed and the game does not start.
    bool answered() const { return answered_; }
    void printAnswer() const;

    // What QApplication is made with: the program's name and nothing else, so none of Qt's own
    // options (-stylesheet, -platform, -qwindowtitle, -reverse ...) reaches it. Qt keeps these
    // for the application's whole life: the CommandLine must outlive it.
    int& qtArgc() { return qtArgc_; }
    char** qtArgv() { return qtArgv_.data(); }

    static const char* const Answer;

private:
    bool answered_ = false;
    int qtArgc_ = 1;
    std::array<char*, 2> qtArgv_{};
};
