#include <csignal>

#include "run.h"

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A closed pipe is reported as a write error instead of ending the program.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    return quarlin::runProgram(argc, argv);
}
