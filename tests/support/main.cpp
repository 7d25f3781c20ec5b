/*
 * Starts GoogleTest and installs the real database engines before any test runs.
 */
#include <gtest/gtest.h>

#include "components/motores/MotoresReales.h"
#include "suite/SesionPorDefecto.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tolvane::InstalarMotores(tolvane::MotoresReales());
  return RUN_ALL_TESTS();
}
