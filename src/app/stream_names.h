// Where a run reads and writes, as the command line names them.
#pragma once

#include <string>
#include <vector>

namespace quarlin {

/// The input and output names of a run; a name that is absent or "-"
/// stands for the standard stream.
struct StreamNames {
    bool hasInputName = false;
    std::string inputName;
    bool hasOutputName = false;
    std::string outputName;
};

/// The names that the first two positional arguments give.
inline StreamNames streamNamesOf(const std::vector<std::string>& positionals) {
    StreamNames names;
    if (positionals.size() >= 1 && positionals[0] != "-") {
        names.hasInputName = true;
        names.inputName = positionals[0];
    }
    if (positionals.size() >= 2 && positionals[1] != "-") {
        names.hasOutputName = true;
        names.outputName = positionals[1];
    }
    return names;
}

}  // namespace quarlin
