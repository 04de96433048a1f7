#include "shell/application.h"

#include <exception>
#include <new>

#include "common/exception.h"
#include "shell/error_report.h"

namespace libpath {
namespace {

void ReportError(ProcessServices& process, std::string_view className, std::string_view message,
                 const void* raiseAddress) {
  const auto address = reinterpret_cast<std::uintptr_t>(raiseAddress);
  const auto codeOffset =
      static_cast<std::uint32_t>(address == 0 ? 0 : address - process.ModuleBase());
  process.ShowMessageBox(FormatErrorReport(className, process.ModulePath(), codeOffset, message),
                         kErrorReportTitle, kErrorReportStyle);
}

// Reports the error being handled; called from a handler only.
void ReportCurrentError(ProcessServices& process) {
  try {
    throw;
  } catch (const Exception& error) {
    ReportError(process, error.ClassName(), error.Message(), error.RaiseAddress());
  } catch (const std::bad_alloc&) {
    ReportError(process, "EOutOfMemory", "Out of memory", nullptr);
  } catch (const std::exception& error) {
    ReportError(process, "Exception", error.what(), nullptr);
  } catch (...) {
    ReportError(process, "Exception", "Unknown error", nullptr);
  }
}

}  // namespace

int RunApplication(ProgramRun run, ProcessServices& process, RegistryFunctions& registryFunctions,
                   SearchPathLock& lock) {
  try {
    return run(CommandLine(process.RawCommandLine()), process.AnsiCodePage(), registryFunctions,
               lock);
  } catch (...) {
    try {
      ReportCurrentError(process);
    } catch (...) {  // NOLINT(bugprone-empty-catch)
      // The report itself failed, out of memory say: the exit code still tells the caller.
    }
  }
  return 1;
}

}  // namespace libpath
