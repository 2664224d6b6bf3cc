// The options of lxm check.
#pragma once

#include <string>
#include <vector>

#include "Commands.h"
#include "DocumentFormat.h"
#include "ReportFormat.h"
#include "TreeWalk.h"

namespace lexmoor {

struct CheckOptions {
  std::string MainPath, UserPath;
  ReadAs Mode;  // for standard input and files whose name does not tell
  ReportStyle Style = ReportStyle::Plain;
  ReportSeverity Severity = ReportSeverity::Warning;
  ColumnUnit Columns = ColumnUnit::Bytes;
  std::vector<std::string> WordFiles;
  bool ProjectWords = true;
  FileFilter Filter;
  bool Summary = false, Fix = false, DryRun = false;
  Args Operands;
};

// False with status set: after --help (0) or a usage error (2).
bool ParseCheckArgs(const Args& args, CheckOptions& options, int& status);

}  // namespace lexmoor
