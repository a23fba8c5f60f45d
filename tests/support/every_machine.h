// Runs a test once on each of the three machine profiles:
//   class MyScreen : public EveryMachineTest {};
//   TEST_P(MyScreen, ...) { ... machine() is the profile of this run ... }
//   INSTANTIATE_EVERY_MACHINE(MyScreen);
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/profile.h"

class EveryMachineTest : public ::testing::TestWithParam<const MachineProfile*> {
 protected:
  void SetUp() override { set_machine(*GetParam()); }
  void TearDown() override { set_machine(machine_profile_100); }
};

#define INSTANTIATE_EVERY_MACHINE(fixture)                                                         \
  INSTANTIATE_TEST_SUITE_P(EveryMachine, fixture,                                                  \
                           ::testing::Values(&machine_profile_100, &machine_profile_95,            \
                                             &machine_profile_pc),                                 \
                           [](const auto& run) { return std::string(run.param->program); })
