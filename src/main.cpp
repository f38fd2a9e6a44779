/*
 * Runs the program within the console object's lifetime, after guarding the process.
 */
#include "console.h"
#include "process_guards.h"
#include "run.h"

int main(int argc, char** argv) {
    quarlin::guardProcess();
    const quarlin::Utf8Console console;
    return quarlin::runProgram(argc, argv);
}
