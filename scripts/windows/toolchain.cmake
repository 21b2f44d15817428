# Cross-builds the Windows programs on Debian with mingw-w64 (the POSIX-thread g++, whose
# std::thread and std::mutex the tone queue and the solver use) and runs them under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The prefix scripts/windows/deps.sh fills (SDL2, libpng, GoogleTest), then the compiler's own.
if(NOT QUADRILLO_WIN_DEPS)
    set(QUADRILLO_WIN_DEPS "${CMAKE_CURRENT_LIST_DIR}/../../build-win-deps/prefix")
endif()
set(CMAKE_FIND_ROOT_PATH "${QUADRILLO_WIN_DEPS}" /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The data tools and the tests run under wine. Every program is linked whole: the C and C++
# run-times, the thread library, zlib, libpng and SDL2 inside, so an .exe needs no DLL beside it.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
# binmode.o makes every file a program opens binary, as on Linux (the standard streams are made
# binary by scripts/windows/BinaryStdio.cpp).
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static -static-libgcc -static-libstdc++ /usr/x86_64-w64-mingw32/lib/binmode.o")
set(ZLIB_USE_STATIC_LIBS ON)
