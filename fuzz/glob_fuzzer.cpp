// matchGlob against a plain recursive matcher. The bytes hold the name, a
// zero byte and the pattern; anything after a second zero byte is ignored.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fgd/name_patterns.h"

namespace {

// Whether pattern[p..] matches name[n..]; `known` remembers the answers
// (0 unknown, 1 no, 2 yes), so that runs of '*' stay fast.
bool matchesFrom(const std::string& name, std::size_t n, const std::string& pattern, std::size_t p,
                 std::vector<char>& known) {
    char& answer = known[n * (pattern.size() + 1) + p];
    if (answer == 0) {
        bool match;
        if (p == pattern.size())
            match = n == name.size();
        else if (pattern[p] == '*')
            match = matchesFrom(name, n, pattern, p + 1, known) ||
                    (n < name.size() && matchesFrom(name, n + 1, pattern, p, known));
        else
            match = n < name.size() && (pattern[p] == '?' || pattern[p] == name[n]) &&
                    matchesFrom(name, n + 1, pattern, p + 1, known);
        answer = match ? 2 : 1;
    }
    return answer == 2;
}

bool expectedMatch(const std::string& name, const std::string& pattern) {
    std::vector<char> known((name.size() + 1) * (pattern.size() + 1), 0);
    return matchesFrom(name, 0, pattern, 0, known);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    if (split == std::string::npos) return 0;
    const std::string name = bytes.substr(0, split);
    const std::string pattern = bytes.substr(split + 1, bytes.find('\0', split + 1) - split - 1);
    if (quarlin::matchGlob(name.c_str(), pattern.c_str()) != expectedMatch(name, pattern))
        std::abort();
    return 0;
}
