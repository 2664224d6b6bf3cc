// Turns the operands of lxm check into the files to check: a folder becomes the files under
// it (inside a git work tree, the ones git does not ignore), filtered by glob patterns.
#pragma once

#include <string>
#include <vector>

namespace lexmoor {

struct FileFilter {
  // fnmatch patterns; a pattern matches a file when it matches the file's path (relative to
  // the folder it was found in, or as given), its name, or one of its folders.
  std::vector<std::string> Include;  // when not empty, a file must match one
  std::vector<std::string> Exclude;
  bool Accepts(const std::string& path) const;
};

// The files of OPERANDS in order: a file or "-" as it is (when the filter accepts it), a
// folder's files sorted by path. False after writing the reason for an operand, or a folder
// under one, that cannot be listed; everything else is still listed.
bool ListInputs(const std::vector<std::string>& operands, const FileFilter& filter,
                std::vector<std::string>& files);

// The files under DIR that git tracks or would track (not ignored), relative to DIR, and what
// git said on its standard error (such as a folder it could not open); false when DIR is not
// inside a git work tree or git cannot be run.
bool GitListFiles(const std::string& dir, std::vector<std::string>& files, std::string& said);

}  // namespace lexmoor
