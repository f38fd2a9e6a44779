#include "process_guards.h"
#include "run.h"

int main(int argc, char** argv) {
    quarlin::guardProcess();
    return quarlin::runProgram(argc, argv);
}
