// The console that a Windows program prints to, shown in UTF-8.
#pragma once

namespace quarlin {

/// While it exists, a Windows console shows what the program prints in
/// UTF-8, the process's code page under the program's manifest (Windows 10
/// version 1903 and later), and so the file names that messages carry;
/// the console gets its own code page back when it goes. Does nothing
/// elsewhere, where the terminal takes the bytes as they are, nor when the
/// process's code page is another one or no stream is a console.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
#ifdef _WIN32
    unsigned before_ = 0;  // the console's code page, 0 when none was changed
#endif
};

}  // namespace quarlin
