#pragma once

#include <gtest/gtest.h>

#include <string>

namespace libpath::testing {

// Names each instance of a parameterised test after its case's `name` field.
struct ParamName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& testInfo) const {
    return testInfo.param.name;
  }
};

}  // namespace libpath::testing
