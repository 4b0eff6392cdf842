#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/runtime/application_framework.h"

namespace test_support {

// The application object for every test of one executable, made as the program makes it.
// Register it with ::testing::AddGlobalTestEnvironment.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { application_ = platform::CreateApplicationObject(); }
  void TearDown() override { application_.reset(); }

 private:
  std::unique_ptr<QApplication> application_;
};

}  // namespace test_support
