#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace libpath::testing {

// Names each instance of a parameterised test after its case's `name` field.
struct ParamName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& testInfo) const {
    return testInfo.param.name;
  }
  // A test of several parameters after each one's `name`, joined by "_".
  template <class... Cases>
  std::string operator()(const ::testing::TestParamInfo<std::tuple<Cases...>>& testInfo) const {
    std::string name;
    std::apply(
        [&name](const Cases&... cases) {
          ((name += (name.empty() ? "" : "_") + std::string(cases.name)), ...);
        },
        testInfo.param);
    return name;
  }
};

}  // namespace libpath::testing
