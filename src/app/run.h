// One conversion run: arguments, input, reader, output, writer, exit status.
#pragma once

namespace quarlin {

/// Runs the program on its argument vector and returns the exit status:
/// 0 on success, 1 after any reported error.
int runProgram(int argc, char** argv);

}  // namespace quarlin
