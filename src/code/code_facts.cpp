#include "code/code_facts.h"

#include <algorithm>
#include <cstring>

namespace quarlin {

namespace {

// Most texts kept are names of a few bytes: a block holds thousands.
constexpr std::size_t storeBlockSize = 1 << 16;

}  // namespace

std::string_view TextStore::keep(std::string_view text) {
    if (text.empty()) return std::string_view();
    if (capacity_ - used_ < text.size()) {
        const std::size_t size = std::max(storeBlockSize, text.size());
        blocks_.emplace_back(new char[size]);
        used_ = 0;
        capacity_ = size;
    }
    char* copy = blocks_.back().get() + used_;
    std::memcpy(copy, text.data(), text.size());
    used_ += text.size();
    return std::string_view(copy, text.size());
}

}  // namespace quarlin
