// lxm lsp: the language server on standard input and output.
#include <iostream>

#include "CliSupport.h"
#include "LspFraming.h"
#include "LspServer.h"

namespace lexmoor {

namespace {

constexpr const char* kUsage =
    "Usage: lxm lsp [OPTIONS]\n"
    "Serves an editor in the Language Server Protocol on standard input and output: the\n"
    "words the dictionaries do not hold are reported as diagnostics, with the best\n"
    "suggestions, adding to the user dictionary or the project word list and ignoring in the\n"
    "document as quick fixes.\n"
    "Markdown and commit messages are read as lxm check reads them, source files in their\n"
    "comments and strings, other files as text; after an edit only what it reaches is read.\n"
    "Clients may set lexmoor.dictionary, lexmoor.maxSuggestions, lexmoor.severity\n"
    "(information, hint, warning, error) and lexmoor.formats (language ids or extensions to\n"
    "markdown, commit, text, plain, source, source:LANGUAGE or off) in their settings or\n"
    "initialization options.\n"
    "  --main DCT   main dictionary, a file or a name (see lxm dict list)\n"
    "  --user DCT   user dictionary, created when missing (default: CUSTOM.DCT in the user\n"
    "               dictionary directory)\n";

}  // namespace

int LspCommand(const Args& args) {
  LspConfig config;
  ArgScanner scan(args);
  while (scan.Next()) {
    const std::string& a = scan.Current();
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return kExitOk;
    }
    bool main = a.rfind("--main", 0) == 0, user = a.rfind("--user", 0) == 0;
    std::string value;
    if (!scan.IsOption() || (!main && !user)) return UsageError("lsp", "unknown argument " + a);
    if (!scan.Value(value)) return UsageError("lsp", a + " needs a file");
    (main ? config.Dictionary : config.UserPath) = value;
  }
  std::ios::sync_with_stdio(false);
  auto speller = std::make_unique<LspSpeller>();
  if (!speller->Open(config)) return kExitError;
  LspServer server(std::cout, config, std::move(speller));
  std::string body, error;
  for (;;) {
    FrameResult read = ReadFrame(std::cin, body, error);
    if (read == FrameResult::End) break;
    if (read == FrameResult::Bad) {
      // The framing is lost: nothing after it can be read reliably.
      server.ParseError(error);
      Fail("lsp", error);
      return kExitError;
    }
    if (!server.Handle(body)) break;
  }
  return server.ExitStatus();
}

}  // namespace lexmoor
