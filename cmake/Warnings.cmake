# Warnings for the project's own code, in one interface target that every
# project target links. Third-party headers come in as SYSTEM includes and stay
# out of -Werror.
add_library(tolvane_warnings INTERFACE)
target_compile_options(tolvane_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wconversion -Wsign-conversion
  -Wnull-dereference -Wdouble-promotion -Wformat=2 -Werror)
# GCC 12 at -O3 (Release) reports std::string's own concatenation
# ("(" + text) as an overlapping memcpy, a known false warning of that compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tolvane_warnings INTERFACE -Wno-restrict)
endif()
