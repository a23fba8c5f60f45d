// A test that starts where the program starts: every room's program-wide state reset by
// the same call start-up makes. For tests that link the whole program (crv_app).
#pragma once
#include <gtest/gtest.h>

#include "app/startup.h"

class FreshProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_program_state(); }
};
