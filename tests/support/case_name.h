// The name of a parameterized test's case, for INSTANTIATE_TEST_SUITE_P's
// name generator: the `name` of the case, so that the test's name says
// which case it is and stays the same in every build, where GoogleTest
// would number the cases and CMake's discovery would print their bytes.
#pragma once

#include <string>

namespace testsupport {

struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};

}  // namespace testsupport
