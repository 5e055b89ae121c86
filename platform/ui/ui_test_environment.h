// For GoogleTest programs that test windows: include this in one test file
// and every test runs with a QApplication (offscreen unless a platform is set).
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/test_driver.h"

namespace platform::test_driver {

class UiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { EnsureApplication(); }
};

inline ::testing::Environment* const kUiEnvironment =
    ::testing::AddGlobalTestEnvironment(new UiEnvironment);

}  // namespace platform::test_driver
