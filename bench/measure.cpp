// Runs a command several times and reports the median wall time and the
// peak resident memory of its runs.
//
//   measure [-n RUNS] [-w RUNS] [-o FILE] [-r FILE]... -- PROGRAM [ARGUMENT...]
//
// -n: measured runs (default 5);
// -w: runs before those that are not measured (default 1), so that every
//     measured run finds the files in the page cache;
// -o: where the command's standard output goes (default /dev/null);
// -r: a file removed before every run (the command's output file), so that
//     no run pays for truncating the previous one's output.
// Standard input is /dev/null. Prints "MEDIAN_SECONDS PEAK_RSS_KIB" on one
// line. A run that fails ends the measurement with status 1.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Options {
    int runs = 5;
    int warmUpRuns = 1;
    std::string standardOutput = "/dev/null";
    std::vector<std::string> removedFiles;
    std::vector<char*> command;  // ends with a null pointer
};

bool parseOptions(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (i + 1 >= argc) return false;
        if (std::strcmp(argv[i], "-n") == 0)
            options.runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "-w") == 0)
            options.warmUpRuns = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "-o") == 0)
            options.standardOutput = argv[++i];
        else if (std::strcmp(argv[i], "-r") == 0)
            options.removedFiles.push_back(argv[++i]);
        else
            return false;
    }
    if (i + 1 >= argc || options.runs < 1) return false;
    options.command.assign(argv + i + 1, argv + argc);
    options.command.push_back(nullptr);
    return true;
}

struct RunResult {
    bool succeeded = false;
    double seconds = 0;
    long peakKib = 0;
};

RunResult runOnce(const Options& options) {
    for (const std::string& name : options.removedFiles) unlink(name.c_str());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, options.standardOutput.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);

    RunResult result;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int error = posix_spawnp(&child, options.command[0], &actions, nullptr,
                                   options.command.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "measure: %s: %s\n", options.command[0], std::strerror(error));
        return result;
    }
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) != child) return result;
    const auto end = std::chrono::steady_clock::now();

    result.seconds = std::chrono::duration<double>(end - start).count();
    result.peakKib = usage.ru_maxrss;
    result.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!result.succeeded) std::fprintf(stderr, "measure: %s failed\n", options.command[0]);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: %s [-n RUNS] [-w RUNS] [-o FILE] [-r FILE]... -- PROGRAM [ARGUMENT...]\n",
            argv[0]);
        return 2;
    }
    for (int i = 0; i < options.warmUpRuns; ++i)
        if (!runOnce(options).succeeded) return 1;
    std::vector<double> seconds;
    long peakKib = 0;
    for (int i = 0; i < options.runs; ++i) {
        const RunResult result = runOnce(options);
        if (!result.succeeded) return 1;
        seconds.push_back(result.seconds);
        peakKib = std::max(peakKib, result.peakKib);
    }
    std::sort(seconds.begin(), seconds.end());
    const std::size_t middle = seconds.size() / 2;
    const double median =
        seconds.size() % 2 == 1 ? seconds[middle] : (seconds[middle - 1] + seconds[middle]) / 2;
    std::printf("%.6f %ld\n", median, peakKib);
    return 0;
}
