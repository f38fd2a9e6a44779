// The files and standard streams of a run: opening the input, and writing
// the output so that a failed run leaves it as it was.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/stream_names.h"
#include "platform/output_file.h"

namespace quarlin {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
/// An open file, closed at the end of its scope.
using FileHandle = std::unique_ptr<std::FILE, CloseFile>;

/// Opens the named file for reading as bytes; null with errno set when it
/// cannot be opened, or when it is a standard stream that cannot be read.
std::FILE* openInputFile(const std::string& name);

/// Opens the named input, or leaves `inputFile` empty for standard input,
/// which is then read as bytes; returns false after reporting a failure.
bool openInput(const StreamNames& names, FileHandle& inputFile);

/// The stream of the input: the file, or standard input.
std::FILE* streamOf(const FileHandle& inputFile);

/// Closes the input file once the whole input is in memory. The output may
/// be the same file, and Windows cannot replace a file that is still open.
void closeInput(FileHandle& inputFile);

/// True when the input is a regular file, whose reading ends by itself.
bool isRegularFile(std::FILE* input);

/// Flushes standard output; a failure is reported and gives status 1.
int finishStandardOutput();

/// Puts the written output in place; returns 1 after reporting a failure.
int commitReported(OutputFile& output, const std::string& name);

/// Writes the whole FGD text to the stream it is given.
using TextWriter = std::function<void(std::FILE*)>;

/// Writes the output named in `names`, or standard output, and returns the
/// exit status. Only called once the whole input has been read without
/// error, so that a failed run never touches the output.
int writeOutput(const StreamNames& names, const TextWriter& writeText);

}  // namespace quarlin
