#include "platform/console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#endif

namespace quarlin {

#ifdef _WIN32
namespace {

// True when `stream` is a console, which is then written as bytes through a
// buffer: in text mode the C runtime would pass each byte to the console
// on its own, through a single-byte conversion of its own.
bool writeConsoleAsBytes(std::FILE* stream) {
    DWORD mode;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    if (!GetConsoleMode(handle, &mode)) return false;
    _setmode(_fileno(stream), _O_BINARY);
    std::setvbuf(stream, nullptr, _IOFBF, 1 << 16);
    return true;
}

}  // namespace

Utf8Console::Utf8Console() {
    if (GetACP() != CP_UTF8) return;
    const bool outputToConsole = writeConsoleAsBytes(stdout);
    const bool errorsToConsole = writeConsoleAsBytes(stderr);
    if (!outputToConsole && !errorsToConsole) return;
    before_ = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
}

Utf8Console::~Utf8Console() {
    if (before_ == 0) return;
    std::fflush(stdout);
    std::fflush(stderr);
    SetConsoleOutputCP(before_);
}
#else
Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;
#endif

}  // namespace quarlin
