// A commit message as git hands it to an editor or a commit-msg hook.
#include "DocumentFormat.h"

namespace lexmoor {

namespace {

// Git cuts the message here and drops the rest (the diff of a verbose commit).
constexpr std::string_view kScissors = "# ------------------------ >8 ------------------------";

}  // namespace

bool IsCommitScissors(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line == kScissors;
}

void HideCommitComments(std::string& text) {
  size_t line = 0;
  while (line < text.size()) {
    size_t end = text.find('\n', line);
    if (end == std::string::npos) end = text.size();
    if (IsCommitScissors(std::string_view(text.data() + line, end - line))) end = text.size();
    // Git's comment lines, which it strips from the message.
    if (text[line] == '#') {
      for (size_t i = line; i < end; ++i)
        if (text[i] != '\n') text[i] = ' ';
    }
    line = end + 1;
  }
}

}  // namespace lexmoor
