# Cross-compiles quarlin.exe for 64-bit Windows with Debian's mingw-w64
# toolchain (package g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The XML parser is header-only and comes from the build machine's package.
# Only its own directory is copied where the cross compiler looks: putting
# the host's /usr/include on the include path would bring in glibc headers.
set(QUARLIN_HOST_RAPIDXML /usr/include/rapidxml)
if(EXISTS ${QUARLIN_HOST_RAPIDXML})
  file(COPY ${QUARLIN_HOST_RAPIDXML} DESTINATION ${CMAKE_BINARY_DIR}/host-headers/include)
  list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_BINARY_DIR}/host-headers)
endif()

# One self-contained executable: the C and C++ runtimes and winpthread are
# linked in. The XML parser recurses once per nesting level, so the stack is
# 8 MB as on Linux instead of Windows' 1 MB.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--stack,8388608")
