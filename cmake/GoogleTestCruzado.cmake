# A cross build has no GoogleTest of its own system: it builds Debian's
# sources (libgtest-dev, libgmock-dev) with its compiler.
set(TOLVANE_GOOGLETEST_FUENTE /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${TOLVANE_GOOGLETEST_FUENTE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
if(NOT TARGET GTest::gtest)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gmock ALIAS gmock)
endif()
# The test programs are listed when CTest runs them, inside the run's Wine
# prefix (tools/wine.sh), not by the build.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
