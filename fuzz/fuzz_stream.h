// The fuzzer's bytes as the input stream that a reader takes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

namespace quarlin_fuzz {

struct CloseStream {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, CloseStream>;

/// A read-only stream over the bytes, which it does not copy; every byte,
/// zero bytes included, is read as it is.
inline Stream streamOf(const std::uint8_t* data, std::size_t size) {
    return Stream(fmemopen(const_cast<std::uint8_t*>(data), size, "r"));
}

}  // namespace quarlin_fuzz
