#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace test_support {

// The test program's one QApplication, made before its first test and gone after its last.
class QtApplicationEnvironment : public testing::Environment {
 public:
  void SetUp() override { application_ = std::make_unique<QApplication>(argc_, argv_); }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  char name_[5] = "test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

inline testing::Environment* const qtApplication = testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace test_support
