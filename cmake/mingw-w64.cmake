# Cross-build for 64-bit Windows with Debian's MinGW-w64 compilers, posix threads variant
# (std::thread and std::mutex need it). Everything is linked statically, so that one .exe
# runs with no DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KRP_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KRP_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KRP_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KRP_MINGW}-windres)

# Appended, so that a prefix given on the command line (a Qt built for MinGW) is searched too.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KRP_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
