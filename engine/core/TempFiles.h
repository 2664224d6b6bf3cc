// Temporary files that take another file's place by rename. They are named .NAME.lxm-XXXXXX
// in that file's folder, so that the ones a killed writer left can be told apart from every
// other program's files and removed later.
#pragma once

#include <string>
#include <string_view>

namespace lexmoor {

std::string FolderOf(const std::string& path);
// The path with every symbolic link resolved (the file a link names, which a journal or a
// replacement must be beside); the path itself when it does not resolve (no file yet).
std::string ResolvedPath(const std::string& path);
// The mkstemp pattern of a temporary for path.
std::string TempPattern(const std::string& beside);

// A new temporary for `beside` (its name in tempPath), close-on-exec, locked while it is
// open and listed for RemoveHeldTemps until ForgetTemp. The descriptor, or -1 (errno set).
int CreateHeldTemp(const std::string& beside, std::string& tempPath);
// The temporary was renamed into place or removed.
void ForgetTemp(const std::string& tempPath);
// Removes every listed temporary; safe in a signal handler.
void RemoveHeldTemps();

// Removes from the folder of `beside` the temporaries that writers which died left: every
// .*.lxm-XXXXXX and, when legacyStart is given, .NAME.XXXXXX for beside's own NAME that is
// empty or begins like legacyStart (the name earlier versions gave a dictionary being
// created). Only regular files of this user, with one name, untouched for ten minutes and
// locked by nobody.
void RemoveStaleTemps(const std::string& beside, std::string_view legacyStart = {});

}  // namespace lexmoor
