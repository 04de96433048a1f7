#include "programs/application.h"

#include "programs/error_report.h"
#include "system/call_wiring.h"

namespace libpath {
namespace {

// Shows the report of `error`. Without memory for its text there is no box, and the exit code
// alone tells the caller.
void ReportError(ProcessServices& process, const Error& error) {
  const Result<Text> modulePath = process.ModulePath();
  if (modulePath.Failed()) {
    return;
  }
  const Result<Text> report =
      FormatErrorReport(error, modulePath.Value().View(), process.ModuleBase());
  if (report.Failed()) {
    return;
  }
  process.ShowMessageBox(report.Value().CString(), kErrorReportTitle, kErrorReportStyle);
}

}  // namespace

int RunApplication(const ProgramCommand& command, ProcessServices& process,
                   SystemFunctions& functions) {
  ProgramCallWiring wiring(functions);
  const Result<CommandLine> commandLine = CommandLine::Split(process.RawCommandLine());
  const MaybeError error = commandLine.Failed()
                               ? MaybeError(commandLine.GetError())
                               : RunProgramCommand(command, commandLine.Value(), wiring.Access());
  if (!error) {
    return 0;
  }
  ReportError(process, *error);
  return 1;
}

}  // namespace libpath
