// A session in the interface its parameter names ("1" classic, "0" ribbon), with the snaps
// that would move a pointed point off.
#pragma once
#include <string>

#include "session_steps.h"

class interface_fixture : public session_steps, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    session_steps::SetUp();
    start(GetParam());
    engine().view_snap2grid_(false_);
    engine().view_snap2points_(false_);
  }
  bool classic() const { return std::string(GetParam()) != "0"; }
};

// Both interfaces for a suite of this fixture, named by the interface.
#define INSTANTIATE_BOTH_INTERFACES(suite)                                              \
  INSTANTIATE_TEST_SUITE_P(both, suite, ::testing::Values("1", "0"),                    \
                           [](const ::testing::TestParamInfo<const char*>& i) {         \
                             return std::string(i.param) == "0" ? "ribbon" : "classic"; \
                           })
