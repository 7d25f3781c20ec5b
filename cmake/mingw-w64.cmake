# Cross build for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which std::thread and std::mutex need):
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#     -DTOLVANE_SQLITE_AMALGAMA=<folder with sqlite3.c and sqlite3.h>
# Everything is linked statically: tolvane.exe needs no DLL but Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(tolvane_triplete x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${tolvane_triplete}-gcc-posix)
set(CMAKE_CXX_COMPILER ${tolvane_triplete}-g++-posix)
set(CMAKE_RC_COMPILER ${tolvane_triplete}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${tolvane_triplete})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CTest runs the test programs through Wine (WINEPREFIX and WINEDEBUG come
# from the environment: tools/wine.sh).
find_program(TOLVANE_WINE NAMES wine wine64)
if(TOLVANE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TOLVANE_WINE})
endif()
