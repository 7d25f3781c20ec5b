#include <gtest/gtest.h>

#include "components/motores/InstalarMotores.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tolvane::InstalarMotores();
  return RUN_ALL_TESTS();
}
