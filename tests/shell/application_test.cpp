#include "shell/application.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/exception.h"
#include "core/fake_search_path_lock.h"
#include "core/search_path_edit.h"
#include "installer/installer_run.h"
#include "param_name.h"
#include "shell/fake_process_services.h"
#include "store/fake_registry_functions.h"

namespace libpath {
namespace {

using namespace std::string_literals;
using testing::FakeProcessServices;
using testing::FakeRegistryFunctions;
using testing::FakeSearchPathLock;
using testing::FakeValue;

constexpr std::uint32_t kRegDword = 4;

// A run of "libpath.exe INSTALL C:\Lib" against a registry with the IDE's key.
class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() { functions.keys.insert(kLibraryKeyPath); }

  void StoreANumber() {
    functions.values[kLibraryKeyPath]["SearchPath"] = FakeValue{kRegDword, "\x05\0\0\0"s};
  }
  int Run() { return RunApplication(RunInstaller, process, functions, lock); }

  std::vector<std::string> log;
  FakeRegistryFunctions functions{log};
  FakeProcessServices process{"libpath.exe INSTALL C:\\Lib", log};
  FakeSearchPathLock lock{log};
};

TEST_F(ApplicationTest, AnOrdinaryEndShowsNothingAndGivesZero) {
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(process.shown.empty());
  EXPECT_EQ(functions.values[kLibraryKeyPath]["SearchPath"].data, "C:\\Lib;\0"s);
}

TEST_F(ApplicationTest, AStoreErrorIsReportedOnceTheKeyIsClosedAndTheLockReleasedAndGivesOne) {
  StoreANumber();
  EXPECT_EQ(Run(), 1);

  ASSERT_EQ(process.shown.size(), 1U);
  EXPECT_EQ(process.shown[0].title, "Application Error");
  EXPECT_EQ(process.shown[0].style, 0x2010U);
  EXPECT_TRUE(std::regex_match(
      process.shown[0].text,
      std::regex("Exception ERegistryException in module libpath\\.exe at [0-9A-F]{8}\\.\n"
                 "Invalid data type for 'SearchPath'\\.")))
      << process.shown[0].text;
  // A box waits for a person: no other run may wait for this one meanwhile.
  ASSERT_GE(log.size(), 3U);
  EXPECT_EQ(log[log.size() - 3], "CloseKey");
  EXPECT_EQ(log[log.size() - 2], "Unlock");
  EXPECT_EQ(log.back(), "MessageBox");
}

TEST_F(ApplicationTest, AReportThatFailsInItsTurnStillGivesOne) {
  StoreANumber();
  process.showingFails = true;
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(log.back(), "MessageBox");
}

// Registry functions whose first call throws, standing for any fault raised under the run.
class ThrowingRegistryFunctions final : public RegistryFunctions {
 public:
  explicit ThrowingRegistryFunctions(std::function<void()> raise) : raise_(std::move(raise)) {}
  RegistryResult OpenKey(RootKey /*root*/, const std::string& /*path*/,
                         KeyHandle& /*key*/) override {
    raise_();
    return kRegistrySuccess;
  }
  RegistryResult QueryValue(KeyHandle /*key*/, const std::string& /*name*/, std::uint32_t& /*type*/,
                            unsigned char* /*data*/, std::uint32_t& /*size*/) override {
    return kRegistrySuccess;
  }
  RegistryResult SetValue(KeyHandle /*key*/, const std::string& /*name*/, std::uint32_t /*type*/,
                          const unsigned char* /*data*/, std::uint32_t /*size*/) override {
    return kRegistrySuccess;
  }
  void CloseKey(KeyHandle /*key*/) override {}

 private:
  std::function<void()> raise_;
};

class DemoError : public Exception {
 public:
  using Exception::Exception;
  [[nodiscard]] const char* ClassName() const override { return "EDemo"; }
};

struct FaultCase {
  const char* name;
  std::function<void()> raise;
  std::string text;
};

void PrintTo(const FaultCase& testCase, std::ostream* out) { *out << testCase.name; }

class ApplicationFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ApplicationFaultTest, AnyEscapingErrorIsReportedAndGivesOne) {
  std::vector<std::string> log;
  ThrowingRegistryFunctions functions(GetParam().raise);
  FakeProcessServices process("C:\\Tools\\libpath.exe INSTALL C:\\Lib", log);
  process.modulePath = "C:\\Tools\\libpath.exe";
  process.moduleBase = 0x400000;
  FakeSearchPathLock lock(log);

  EXPECT_EQ(RunApplication(RunInstaller, process, functions, lock), 1);
  ASSERT_EQ(process.shown.size(), 1U);
  EXPECT_EQ(process.shown[0].text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ApplicationFaultTest,
    ::testing::Values(
        // The raise site is shown relative to the module's base.
        FaultCase{"OwnError",
                  [] { throw DemoError("Broken", reinterpret_cast<const void*>(0x401A2C)); },
                  "Exception EDemo in module libpath.exe at 00001A2C.\nBroken."},
        FaultCase{"OutOfMemory", [] { throw std::bad_alloc(); },
                  "Exception EOutOfMemory in module libpath.exe at 00000000.\nOut of memory."},
        FaultCase{"StandardError", [] { throw std::runtime_error("bad thing"); },
                  "Exception Exception in module libpath.exe at 00000000.\nbad thing."},
        FaultCase{"AnythingElse", [] { throw 42; },
                  "Exception Exception in module libpath.exe at 00000000.\nUnknown error."}),
    testing::ParamName());

}  // namespace
}  // namespace libpath
