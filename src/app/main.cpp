/*
 * Runs guardProcess first, then runProgram while the console object is still alive.
 */
#include "app/run.h"
#include "platform/console.h"
#include "platform/process_guards.h"

int main(int argc, char** argv) {
    quarlin::guardProcess();
    const quarlin::Utf8Console console;
    return quarlin::runProgram(argc, argv);
}
