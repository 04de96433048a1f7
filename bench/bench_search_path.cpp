// The search path update against the cost of copying the value it works on, and the command-line
// splitting, at growing sizes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/path_list_edit.h"
#include "programs/command_line.h"

namespace {

constexpr const char* kDirectory = "C:\\Vendor\\Lib";

// Directory entries separated by ";", `size` bytes in all, ending with `lastEntry`.
std::string SearchPathOfSize(std::int64_t size, const std::string& lastEntry) {
  std::string value;
  for (int number = 0; static_cast<std::int64_t>(value.size() + lastEntry.size()) < size;
       ++number) {
    value += "C:\\Some\\Library\\Path\\number" + std::to_string(number) + ';';
  }
  value += lastEntry;
  return value;
}

void BM_UpdateSearchPath(benchmark::State& state) {
  // The worst case: the directory stands last, in another letter case, so every entry is scanned,
  // the match moves and the list is joined again.
  const std::string value = SearchPathOfSize(state.range(0), "c:\\VENDOR\\lib");
  for (auto _ : state) {
    benchmark::DoNotOptimize(libpath::PutDirectoryFirst(value, kDirectory, libpath::Encoding()));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(value.size()));
}

void BM_UpdateSearchPathNoMatch(benchmark::State& state) {
  const std::string value = SearchPathOfSize(state.range(0), "c:\\VENDOR\\lib");
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        libpath::PutDirectoryFirst(value, "D:\\Elsewhere", libpath::Encoding()));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(value.size()));
}

void BM_CopyValue(benchmark::State& state) {
  const std::string value = SearchPathOfSize(state.range(0), "c:\\VENDOR\\lib");
  for (auto _ : state) {
    std::string copy(value);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(value.size()));
}

void BM_SplitCommandLine(benchmark::State& state) {
  // Plain and quoted arguments in turn, as an install script would pass them.
  std::string line = "\"C:\\Program Files\\Vendor\\libpath.exe\" INSTALL";
  for (int number = 0; static_cast<std::int64_t>(line.size()) < state.range(0); ++number) {
    line += number % 2 == 0 ? " C:\\Vendor\\Lib" + std::to_string(number)
                            : " \"C:\\My Vendor\\Lib " + std::to_string(number) + '"';
  }
  line.resize(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const libpath::Result<libpath::CommandLine> commandLine = libpath::CommandLine::Split(line);
    benchmark::DoNotOptimize(commandLine.Value().ArgumentCount());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}

constexpr std::int64_t kKiB = 1024;
constexpr std::int64_t kMiB = 1024 * kKiB;

}  // namespace

BENCHMARK(BM_UpdateSearchPath)->Arg(kKiB)->Arg(64 * kKiB)->Arg(kMiB)->Arg(4 * kMiB);
BENCHMARK(BM_UpdateSearchPathNoMatch)->Arg(kKiB)->Arg(64 * kKiB)->Arg(kMiB)->Arg(4 * kMiB);
BENCHMARK(BM_CopyValue)->Arg(kKiB)->Arg(64 * kKiB)->Arg(kMiB)->Arg(4 * kMiB);
BENCHMARK(BM_SplitCommandLine)->Arg(kKiB)->Arg(8 * kKiB)->Arg(32 * kKiB);

BENCHMARK_MAIN();
