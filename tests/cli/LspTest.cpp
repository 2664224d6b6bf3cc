// Drives the built lxm lsp as an editor would: framed JSON-RPC messages over its standard
// input and output.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>

#include "ApostropheCases.h"
#include "InlineControlCases.h"
#include "LxmRunner.h"

using namespace lexmoor;
using nlohmann::json;

namespace {

// How long the server may take to answer before a test gives up on it.
constexpr int kAnswerMs = 10000;

class LspClient {
 public:
  LspClient(const TempDir& dir, const std::string& main, const std::string& user) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0), dup2(out[1], 1);
      int log = open((dir / "lsp.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      if (log >= 0) dup2(log, 2);
      close(in[1]), close(out[0]);
      setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
      setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
      execl(LXM_PATH, LXM_PATH, "lsp", "--main", main.c_str(), "--user", user.c_str(), nullptr);
      _exit(127);
    }
    close(in[0]), close(out[1]);
    to_ = in[1], from_ = out[0];
  }
  ~LspClient() {
    CloseInput();
    if (from_ >= 0) close(from_);
    if (pid_ > 0 && !waited_) kill(pid_, SIGKILL), Wait();
  }

  void SendRaw(const std::string& bytes) {
    signal(SIGPIPE, SIG_IGN);
    for (size_t done = 0; done < bytes.size();) {
      ssize_t n = write(to_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
  void Send(const json& message) {
    std::string body = message.dump();
    SendRaw("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  }
  void Notify(const std::string& method, json params) {
    Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
  }
  // Sends a request and returns its answer; notifications that come first are kept.
  json Request(const std::string& method, json params = json::object()) {
    int id = ++lastId_;
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
    while (std::optional<json> m = Next()) {
      if (m->contains("id") && (*m)["id"] == id) return *m;
      pending_.push_back(*m);
    }
    return json();
  }
  // The next publishDiagnostics notification.
  json Diagnostics() {
    for (;;) {
      std::optional<json> m;
      if (!pending_.empty()) {
        m = pending_.front();
        pending_.erase(pending_.begin());
      } else {
        m = Next();
      }
      if (!m) return json();
      if (m->value("method", "") == "textDocument/publishDiagnostics") return (*m)["params"];
      others_.push_back(*m);
    }
  }
  // The messages other than diagnostics that came so far, taken.
  std::vector<json> Taken() {
    std::vector<json> taken = std::move(others_);
    others_.clear();
    for (json& m : pending_)
      if (m.value("method", "") != "textDocument/publishDiagnostics") taken.push_back(m);
    pending_.clear();
    return taken;
  }
  // Every message not taken yet, up to the end of the server's output.
  std::vector<json> Rest() {
    std::vector<json> rest = std::move(others_);
    rest.insert(rest.end(), pending_.begin(), pending_.end());
    pending_.clear();
    while (std::optional<json> m = Next()) rest.push_back(*m);
    return rest;
  }
  void CloseInput() {
    if (to_ >= 0) close(to_);
    to_ = -1;
  }
  // The exit status, -1 when it did not end normally.
  int Wait() {
    int raw = 0;
    for (int i = 0; i < kAnswerMs / 10; ++i) {
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        waited_ = true;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      }
      usleep(10000);
    }
    return -2;
  }

 private:
  std::optional<json> Next() {
    size_t end;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
      if (!Fill()) return std::nullopt;
    size_t at = buffer_.find("Content-Length: ");
    size_t length = std::stoul(buffer_.substr(at + 16, end - at - 16));
    while (buffer_.size() < end + 4 + length)
      if (!Fill()) return std::nullopt;
    json message = json::parse(buffer_.substr(end + 4, length));
    buffer_.erase(0, end + 4 + length);
    return message;
  }
  bool Fill() {
    pollfd p{from_, POLLIN, 0};
    if (poll(&p, 1, kAnswerMs) <= 0) return false;
    char chunk[65536];
    ssize_t n = read(from_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  bool waited_ = false;
  int lastId_ = 0;
  std::string buffer_;
  std::vector<json> pending_, others_;
};

// Each diagnostic as "LINE:START-END WORD", the positions in UTF-16 code units.
std::vector<std::string> Spans(const json& params) {
  std::vector<std::string> spans;
  for (const json& d : params.at("diagnostics")) {
    const json& r = d["range"];
    std::string word = d["message"].get<std::string>().substr(std::string("Unknown word: ").size());
    spans.push_back(std::to_string(r["start"]["line"].get<int>()) + ":" +
                    std::to_string(r["start"]["character"].get<int>()) + "-" +
                    std::to_string(r["end"]["character"].get<int>()) + " " + word);
  }
  return spans;
}

json Position(int line, int character) {
  return {{"line", line}, {"character", character}};
}
json Range(int line, int from, int to) {
  return {{"start", Position(line, from)}, {"end", Position(line, to)}};
}

constexpr const char* kUri = "file:///notes/draft.md";
// The smiley is two UTF-16 code units, é and ï one each; the code span is no prose.
constexpr const char* kDraft =
    "# Café 😀 wrold\n"
    "\n"
    "A naïve 😀😀 speling of `codez` and Łódź here.\n";

class Lsp : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir_ / "words.txt",
               "a\nof\nand\nhere\ncafé\nnaïve\nspelling\nspilling\nspewing\nspieling\nspell\nworld"
               "\nword\nthe\n");
    ASSERT_EQ(
        RunLxm(dir_, "dict build -o " + Quote(Main()) + " " + Quote(dir_ / "words.txt")).status, 0);
  }
  std::string Main() const { return dir_ / "MAIN.DCT"; }
  std::string User() const { return dir_ / "CUSTOM.DCT"; }
  // A started server with the draft open; its first diagnostics in first.
  std::unique_ptr<LspClient> Start(json& first, json options = json::object()) {
    auto client = std::make_unique<LspClient>(dir_, Main(), User());
    json init = client->Request(
        "initialize", {{"capabilities", json::object()}, {"initializationOptions", options}});
    EXPECT_TRUE(init.contains("result")) << init.dump();
    client->Notify("initialized", json::object());
    client->Notify(
        "textDocument/didOpen",
        {{"textDocument",
          {{"uri", kUri}, {"languageId", "markdown"}, {"version", 1}, {"text", kDraft}}}});
    first = client->Diagnostics();
    return client;
  }
  TempDir dir_{"lsp"};
};

const std::vector<std::string> kDraftSpans = {"0:10-15 wrold", "2:13-20 speling", "2:36-40 Łódź"};

TEST_F(Lsp, DiagnosticsCountUtf16CodeUnitsAndSkipMarkup) {
  json first;
  auto client = Start(first);
  EXPECT_EQ(first["uri"], kUri);
  EXPECT_EQ(Spans(first), kDraftSpans);
  for (const json& d : first["diagnostics"]) EXPECT_EQ(d["severity"], 3);
  EXPECT_EQ(client->Request("shutdown")["result"], nullptr);
  client->Notify("exit", json::object());
  EXPECT_EQ(client->Wait(), 0);
}

TEST_F(Lsp, IncrementalAndFullChangesAreRechecked) {
  json first;
  auto client = Start(first);
  auto change = [&](json changes) {
    client->Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                                              {"contentChanges", changes}});
    return Spans(client->Diagnostics());
  };
  // After the two smileys: speling becomes spelling, and a new error goes in before them.
  EXPECT_EQ(change({{{"range", Range(2, 13, 20)}, {"text", "spelling"}},
                    {{"range", Range(2, 2, 2)}, {"text", "vrey "}}}),
            (std::vector<std::string>{"0:10-15 wrold", "2:2-6 vrey", "2:42-46 Łódź"}));
  // A range beyond the line and the text is taken as their end.
  EXPECT_EQ(
      change(
          {{{"range", {{"start", Position(0, 10)}, {"end", Position(0, 99)}}}, {"text", "world"}},
           {{"range", {{"start", Position(9, 0)}, {"end", Position(12, 4)}}}, {"text", " Qwx"}}}),
      (std::vector<std::string>{"2:2-6 vrey", "2:42-46 Łódź", "3:1-4 Qwx"}));
  EXPECT_EQ(change({{{"text", "cafe 😀 caffé\r\n`x` wordz"}}}),
            (std::vector<std::string>{"0:0-4 cafe", "0:8-13 caffé", "1:4-9 wordz"}));
}

TEST_F(Lsp, QuickFixesReplaceAddAndIgnore) {
  json first;
  auto client = Start(first, {{"lexmoor", {{"maxSuggestions", 3}}}});
  const json& speling = first["diagnostics"][1];
  json answer =
      client->Request("textDocument/codeAction", {{"textDocument", {{"uri", kUri}}},
                                                  {"range", speling["range"]},
                                                  {"context", {{"diagnostics", {speling}}}}});
  std::vector<json> replaces, commands;
  for (const json& a : answer["result"]) (a.contains("edit") ? replaces : commands).push_back(a);
  ASSERT_FALSE(replaces.empty());
  EXPECT_EQ(replaces.size(), 3U);  // maxSuggestions, of four candidates
  const json& edit = replaces[0]["edit"]["changes"][kUri][0];
  EXPECT_EQ(edit["newText"], "spelling");
  EXPECT_EQ(replaces[0]["isPreferred"], true);
  EXPECT_EQ(std::count_if(replaces.begin(), replaces.end(),
                          [](const json& a) { return a["isPreferred"] == true; }),
            1);
  EXPECT_EQ(edit["range"], Range(2, 13, 20));
  // No project word list: the draft's folder does not exist.
  ASSERT_EQ(commands.size(), 2U);
  EXPECT_EQ(commands[0]["command"]["command"], "lexmoor.addToDictionary");
  EXPECT_EQ(commands[1]["command"]["command"], "lexmoor.ignoreInDocument");

  // Ignoring holds for this document only; adding persists in the user dictionary.
  client->Request("workspace/executeCommand", commands[1]["command"]);
  EXPECT_EQ(Spans(client->Diagnostics()),
            (std::vector<std::string>{"0:10-15 wrold", "2:36-40 Łódź"}));
  client->Request("workspace/executeCommand",
                  {{"command", "lexmoor.addToDictionary"}, {"arguments", {"wrold"}}});
  EXPECT_EQ(Spans(client->Diagnostics()), (std::vector<std::string>{"2:36-40 Łódź"}));
  // A letter no dictionary can hold is refused, with a message, and so is what is no word.
  for (const char* word : {"Łódź", "--"})
    client->Request("workspace/executeCommand",
                    {{"command", "lexmoor.addToDictionary"}, {"arguments", {word}}});
  client->Request("shutdown");
  client->Notify("exit", json::object());
  std::vector<json> rest = client->Rest();
  ASSERT_EQ(rest.size(), 2U);
  for (const json& m : rest) EXPECT_EQ(m["method"], "window/showMessage");
  EXPECT_EQ(rest[1]["params"]["message"],
            "-- not added: not a word: a letter first, hyphens only between letters, apostrophes "
            "only after one");
  EXPECT_EQ(client->Wait(), 0);

  json again;
  auto next = Start(again);
  EXPECT_EQ(Spans(again), (std::vector<std::string>{"2:13-20 speling", "2:36-40 Łódź"}));
}

// The actions are for one word of the server's own diagnostics, whatever the client sends
// back: the word holding the range's start (or ending there), else the first the range
// overlaps. A whole line's range is the first unknown word on it.
TEST_F(Lsp, CodeActionsAreForTheWordUnderTheRange) {
  json first;
  auto client = Start(first);
  json ours = first["diagnostics"][1];  // speling, 2:13-20
  json bytes = ours;                    // as Neovim 0.7 sends it: byte columns
  bytes["range"] = Range(2, 16, 23);
  json line = {{"range", Range(2, 0, 50)}, {"source", "lexmoor"}, {"message", "Unknown word: x"}};
  json known = {{"range", Range(2, 2, 7)}, {"source", "lexmoor"}, {"message", "Unknown word: na"}};
  struct Row {
    const char* name;
    json range, sent;
    std::string word;  // "LINE:START-END WORD" of the actions' diagnostic, "" for no actions
  };
  const std::vector<Row> rows = {
      {"empty, at the word's start", Range(2, 13, 13), json::array(), "2:13-20 speling"},
      {"empty, inside the word", Range(2, 16, 16), {bytes, line}, "2:13-20 speling"},
      {"empty, just after the word", Range(2, 20, 20), json::array(), "2:13-20 speling"},
      {"empty, on a known word", Range(2, 3, 3), {known}, ""},
      {"empty, between words", Range(2, 22, 22), {ours}, ""},
      {"the word", Range(2, 13, 20), {ours}, "2:13-20 speling"},
      {"the whole line", Range(2, 0, 46), {line}, "2:13-20 speling"},
      {"from inside the last word", Range(2, 38, 46), json::array(), "2:36-40 Łódź"},
      {"backwards", Range(2, 46, 30), json::array(), "2:36-40 Łódź"},
      {"over lines", {{"start", Position(1, 0)}, {"end", Position(2, 46)}}, {}, "2:13-20 speling"},
      {"byte columns sent back", Range(2, 16, 23), {bytes}, "2:13-20 speling"},
      {"a known word sent back", Range(2, 2, 7), {known}, ""},
      {"beyond the document", Range(9, 0, 4), {ours}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    json answer =
        client->Request("textDocument/codeAction", {{"textDocument", {{"uri", kUri}}},
                                                    {"range", row.range},
                                                    {"context", {{"diagnostics", row.sent}}}});
    std::set<std::string> words;
    for (const json& a : answer["result"]) {
      ASSERT_EQ(a["diagnostics"].size(), 1U);
      words.insert(Spans({{"diagnostics", a["diagnostics"]}})[0]);
      if (a.contains("edit")) {
        EXPECT_EQ(a["edit"]["changes"][kUri][0]["range"], a["diagnostics"][0]["range"]);
      }
    }
    EXPECT_EQ(words, row.word.empty() ? std::set<std::string>{} : std::set<std::string>{row.word});
  }
}

TEST_F(Lsp, ConfigurationChangesSeverityAndDictionary) {
  json first;
  auto client = Start(first);
  client->Notify("workspace/didChangeConfiguration",
                 {{"settings", {{"lexmoor", {{"severity", "hint"}}}}}});
  json hinted = client->Diagnostics();
  EXPECT_EQ(Spans(hinted), kDraftSpans);
  for (const json& d : hinted["diagnostics"]) EXPECT_EQ(d["severity"], 4);

  WriteBytes(dir_ / "more.txt", "a\nof\nand\nhere\ncafé\nnaïve\nwrold\n");
  ASSERT_EQ(
      RunLxm(dir_, "dict build -o " + Quote(dir_ / "MORE.DCT") + " " + Quote(dir_ / "more.txt"))
          .status,
      0);
  client->Notify("workspace/didChangeConfiguration",
                 {{"settings", {{"lexmoor", {{"dictionary", dir_ / "MORE.DCT"}}}}}});
  EXPECT_EQ(Spans(client->Diagnostics()),
            (std::vector<std::string>{"2:13-20 speling", "2:36-40 Łódź"}));
  // A dictionary that cannot be opened leaves the open one in use.
  client->Notify("workspace/didChangeConfiguration",
                 {{"settings", {{"lexmoor", {{"dictionary", dir_ / "NONE.DCT"}}}}}});
  client->Notify("exit", json::object());
  std::vector<json> rest = client->Rest();
  ASSERT_EQ(rest.size(), 1U);
  EXPECT_EQ(rest[0]["params"]["type"], 1);
}

TEST_F(Lsp, BadMessagesGetErrorAnswers) {
  json first;
  auto client = Start(first);
  auto errorCode = [](const json& answer) { return answer.value("/error/code"_json_pointer, 0); };
  EXPECT_EQ(errorCode(client->Request("textDocument/hover")), -32601);
  EXPECT_EQ(errorCode(client->Request("textDocument/codeAction", {{"textDocument", 7}})), -32602);
  client->SendRaw("Content-Length: 9\r\n\r\n{\"broken\"");
  EXPECT_EQ(client->Request("shutdown")["result"], nullptr);
  EXPECT_EQ(errorCode(client->Request("textDocument/codeAction")), -32600);
  client->Notify("exit", json::object());
  std::vector<json> rest = client->Rest();
  ASSERT_EQ(rest.size(), 1U);
  EXPECT_EQ(errorCode(rest[0]), -32700);
  EXPECT_EQ(rest[0]["id"], nullptr);
  EXPECT_EQ(client->Wait(), 0);
}

TEST_F(Lsp, AClosedStreamOrBrokenFramingEndsTheServer) {
  json first;
  auto closed = Start(first);
  closed->CloseInput();
  EXPECT_EQ(closed->Wait(), 1);  // no shutdown came first

  auto broken = Start(first);
  broken->SendRaw("Content-Length: many\r\n\r\n{}");
  std::vector<json> rest = broken->Rest();
  ASSERT_EQ(rest.size(), 1U);
  EXPECT_EQ(rest[0]["error"]["code"], -32700);
  EXPECT_EQ(broken->Wait(), 2);
}

// Opens a document in a running server; its first diagnostics.
std::vector<std::string> OpenDocument(LspClient& client, const std::string& uri,
                                      const std::string& languageId, const std::string& text) {
  client.Notify("textDocument/didOpen",
                {{"textDocument",
                  {{"uri", uri}, {"languageId", languageId}, {"version", 1}, {"text", text}}}});
  return Spans(client.Diagnostics());
}

std::vector<std::string> Edit(LspClient& client, const std::string& uri, json range,
                              const std::string& text) {
  client.Notify("textDocument/didChange",
                {{"textDocument", {{"uri", uri}, {"version", 2}}},
                 {"contentChanges", {{{"range", std::move(range)}, {"text", text}}}}});
  return Spans(client.Diagnostics());
}

// The server reads text as lxm check does: an identifier's unknown part where it stands, code
// and addresses skipped.
TEST_F(Lsp, IdentifierPartsAndSourceCommentsAsLxmCheckReadsThem) {
  json first;
  auto client = Start(first);
  EXPECT_EQ(OpenDocument(*client, "file:///x/a.c", "c",
                         "int wordSpeling; // the na\u00efve wordSpeling, https://wrold.org\n"),
            (std::vector<std::string>{"0:34-41 Speling"}));
  EXPECT_EQ(
      OpenDocument(*client, "file:///x/notes", "plaintext", "the wordSpeling and /usr/wrold\n"),
      (std::vector<std::string>{"0:8-15 Speling"}));
}

// A fence opened above turns everything after it to code, however far; closing it again
// brings the prose back, and the blocks beyond a closed fence are read again as before.
TEST_F(Lsp, AFenceOpenedOrClosedChangesEverythingAfterIt) {
  json first;
  auto client = Start(first);
  const std::string uri = "file:///notes/fence.md";
  std::string text = "the word\n\nwrold of\n\n";
  for (int i = 0; i < 40; ++i) text += "a word here\n\n";
  text += "speling here\n";
  const std::vector<std::string> prose = {"2:0-5 wrold", "84:0-7 speling"};
  EXPECT_EQ(OpenDocument(*client, uri, "markdown", text), prose);
  EXPECT_EQ(Edit(*client, uri, Range(1, 0, 0), "```"), (std::vector<std::string>{}));
  EXPECT_EQ(Edit(*client, uri, Range(1, 0, 3), ""), prose);
  // A fence closed before the last paragraph: only that one is prose again.
  EXPECT_EQ(Edit(*client, uri, Range(1, 0, 0), "~~~"), (std::vector<std::string>{}));
  EXPECT_EQ(Edit(*client, uri, Range(83, 0, 0), "~~~"),
            (std::vector<std::string>{"84:0-7 speling"}));
  // Typing inside the code stays code.
  EXPECT_EQ(Edit(*client, uri, Range(40, 0, 0), "wrold"),
            (std::vector<std::string>{"84:0-7 speling"}));
}

// Adding to the project word list writes .lexmoor-words at the repository's top (or appends
// to the list that applies), and every open document under it stops reporting the word.
TEST_F(Lsp, ProjectWordListIsWrittenAndShared) {
  std::filesystem::create_directories(dir_ / "repo/.git");
  std::filesystem::create_directories(dir_ / "repo/docs");
  json first;
  auto client = Start(first);
  const std::string a = "file://" + (dir_ / "repo/docs/a.md"), b = "file://" + (dir_ / "repo/b.md");
  EXPECT_EQ(OpenDocument(*client, a, "markdown", "wrold and Qwx\n"),
            (std::vector<std::string>{"0:0-5 wrold", "0:10-13 Qwx"}));
  EXPECT_EQ(OpenDocument(*client, b, "markdown", "a wrold\n"),
            (std::vector<std::string>{"0:2-7 wrold"}));
  client->Request("workspace/executeCommand",
                  {{"command", "lexmoor.addToProjectWords"}, {"arguments", {a, "wrold"}}});
  std::set<std::string> published;
  for (int i = 0; i < 2; ++i) {
    json d = client->Diagnostics();
    published.insert(d["uri"].get<std::string>());
    std::vector<std::string> spans = Spans(d);
    EXPECT_EQ(std::count(spans.begin(), spans.end(), "0:0-5 wrold"), 0);
  }
  EXPECT_EQ(published, (std::set<std::string>{a, b}));
  EXPECT_EQ(ReadBytes(dir_ / "repo/.lexmoor-words"), "wrold\n");
  // An existing list is kept and added to, a missing line end first.
  WriteBytes(dir_ / "repo/.lexmoor-words", "# ours\nwrold");
  client->Request("workspace/executeCommand",
                  {{"command", "lexmoor.addToProjectWords"}, {"arguments", {a, "Qwx"}}});
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Spans(client->Diagnostics()), (std::vector<std::string>{}));
  EXPECT_EQ(ReadBytes(dir_ / "repo/.lexmoor-words"), "# ours\nwrold\nQwx\n");
  // A document that is no file has no project; the failure is shown.
  client->Request("workspace/executeCommand",
                  {{"command", "lexmoor.addToProjectWords"}, {"arguments", {"untitled:1", "x"}}});
  client->Request("shutdown");
  client->Notify("exit", json::object());
  std::vector<json> rest = client->Rest();
  ASSERT_EQ(rest.size(), 1U);
  EXPECT_EQ(rest[0]["method"], "window/showMessage");

  // The next session reads the list.
  auto next = Start(first);
  EXPECT_EQ(OpenDocument(*next, a, "markdown", "wrold and Qwx\n"), (std::vector<std::string>{}));
}

// A project word list is written only inside a declared workspace folder or the document's
// own repository, whatever the URI, through a link only to a place inside, and only a word.
TEST_F(Lsp, ProjectWordListsStayInsideTheWorkspace) {
  namespace fs = std::filesystem;
  for (const char* folder : {"ws/in", "ws/out", "ws/lists", "ws2", "outside", "loose"})
    fs::create_directories(dir_ / folder);
  WriteBytes(dir_ / "outside/.lexmoor-words", "keep\n");
  WriteBytes(dir_ / "ws/lists/words", "");
  fs::create_symlink("../lists/words", dir_ / "ws/in/.lexmoor-words");
  fs::create_symlink(dir_ / "outside/.lexmoor-words", dir_ / "ws/out/.lexmoor-words");
  const std::string ws = "file://" + (dir_ / "ws"), out = "file://" + (dir_ / "outside");
  auto client = std::make_unique<LspClient>(dir_, Main(), User());
  client->Request("initialize", {{"capabilities", json::object()}, {"rootUri", ws}});
  client->Notify("workspace/didChangeWorkspaceFolders",
                 {{"event",
                   {{"added", {{{"uri", "file://" + (dir_ / "ws2")}, {"name", "ws2"}}}},
                    {"removed", json::array()}}}});
  const struct {
    const char* name;
    std::string uri, word;
    bool added;
  } rows[] = {
      {"through a link inside", ws + "/in/a.md", "wrold", true},
      {"in the root", ws + "/a.md", "wrold", true},
      {"in a folder added later", "file://" + (dir_ / "ws2/a.md"), "wrold", true},
      {"through a link outside", ws + "/out/a.md", "wrold", false},
      {"in no workspace and no repository", "file://" + (dir_ / "loose/a.md"), "wrold", false},
      {"in a missing folder", ws + "/missing/a.md", "wrold", false},
      {"over ..", ws + "/../outside/a.md", "wrold", false},
      {"over an escaped ..", ws + "/%2e%2E/outside/a.md", "wrold", false},
      {"over an escaped slash", ws + "%2f..%2Foutside/a.md", "wrold", false},
      {"with an escaped NUL", ws + "/a.md%00.md", "wrold", false},
      {"a NUL", ws + "/a.md", std::string("wr\0ld", 5), false},
      {"a vertical tab", ws + "/a.md", "wr\vld", false},
      {"a form feed", ws + "/a.md", "wr\fld", false},
      {"a line separator", ws + "/a.md", "wr\u2028ld", false},
      {"no letter", ws + "/a.md", "--", false},
      {"a megabyte", ws + "/a.md", std::string(1 << 20, 'q'), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    OpenDocument(*client, row.uri, "markdown", "wrold\n");
    json diagnostic = {
        {"range", Range(0, 0, 5)}, {"source", "lexmoor"}, {"message", "Unknown word: wrold"}};
    json actions = client->Request("textDocument/codeAction",
                                   {{"textDocument", {{"uri", row.uri}}},
                                    {"range", Range(0, 0, 5)},
                                    {"context", {{"diagnostics", json::array({diagnostic})}}}});
    bool offered = false;
    for (const json& a : actions["result"])
      offered = offered || a.value("command", json::object()).value("command", "") ==
                               "lexmoor.addToProjectWords";
    if (row.word == "wrold") {
      EXPECT_EQ(offered, row.added);
    }
    client->Request("workspace/executeCommand",
                    {{"command", "lexmoor.addToProjectWords"}, {"arguments", {row.uri, row.word}}});
    std::vector<json> said = client->Taken();
    EXPECT_EQ(said.empty(), row.added);
    for (const json& m : said) EXPECT_LT(m.dump().size(), 1000U);
    client->Notify("textDocument/didClose", {{"textDocument", {{"uri", row.uri}}}});
    client->Diagnostics();
  }
  EXPECT_EQ(ReadBytes(dir_ / "ws/.lexmoor-words"), "wrold\n");
  EXPECT_EQ(ReadBytes(dir_ / "ws2/.lexmoor-words"), "wrold\n");
  EXPECT_EQ(ReadBytes(dir_ / "ws/lists/words"), "wrold\n");
  EXPECT_TRUE(fs::is_symlink(dir_ / "ws/in/.lexmoor-words"));
  EXPECT_EQ(ReadBytes(dir_ / "outside/.lexmoor-words"), "keep\n");
  EXPECT_FALSE(fs::exists(dir_ / "loose/.lexmoor-words"));
  EXPECT_FALSE(fs::exists(dir_ / ".lexmoor-words"));
  EXPECT_FALSE(fs::exists(dir_ / "ws/missing"));
}

// Thousands of unknown words on one line, each at its own UTF-16 column, also after an edit
// before them all.
TEST_F(Lsp, ManyUnknownWordsOnOneLine) {
  json first;
  auto client = Start(first);
  const std::string uri = "file://" + (dir_ / "long.txt");
  std::string line;
  std::vector<std::string> spans, shifted;
  for (int k = 0; k < 3000; ++k) {
    line += "qz\xC3\xA9 ";
    spans.push_back("0:" + std::to_string(4 * k) + "-" + std::to_string(4 * k + 3) + " qz\xC3\xA9");
    shifted.push_back("0:" + std::to_string(4 * k + 3) + "-" + std::to_string(4 * k + 6) +
                      " qz\xC3\xA9");
  }
  EXPECT_EQ(OpenDocument(*client, uri, "plaintext", line), spans);
  EXPECT_EQ(Edit(*client, uri, Range(0, 0, 0), "\xF0\x9F\x98\x80 "), shifted);
}

// Which documents are read as what: by language id or extension, set at start or later.
TEST_F(Lsp, FormatsComeFromConfiguration) {
  json first;
  auto client = Start(first, {{"lexmoor",
                               {{"formats",
                                 {{"rst", "markdown"},
                                  {".log", "off"},
                                  {"conf", "source:python"},
                                  {"bad", "nonsense"}}}}}});
  const std::string code = "x = 'wrold'  # speling\nqwxz = `codez`\n";
  EXPECT_EQ(OpenDocument(*client, "file:///p/a.rst", "rst", "`codez` wrold\n"),
            (std::vector<std::string>{"0:8-13 wrold"}));
  EXPECT_EQ(OpenDocument(*client, "file:///p/a.log", "", "wrold\n"), (std::vector<std::string>{}));
  EXPECT_EQ(OpenDocument(*client, "file:///p/x.conf", "conf", code),
            (std::vector<std::string>{"0:5-10 wrold", "0:15-22 speling"}));
  // Source files by their language id or extension, without being told.
  EXPECT_EQ(OpenDocument(*client, "file:///p/m.py", "python", code),
            (std::vector<std::string>{"0:5-10 wrold", "0:15-22 speling"}));
  EXPECT_EQ(OpenDocument(*client, "file:///p/m.c", "", "int qwxz; /* wrold */\n"),
            (std::vector<std::string>{"0:13-18 wrold"}));
  EXPECT_EQ(
      OpenDocument(*client, "file:///p/n.txt", "plaintext", code),
      (std::vector<std::string>{"0:5-10 wrold", "0:15-22 speling", "1:0-4 qwxz", "1:8-13 codez"}));
  // Python files read as plain text from now on: that one is published again.
  client->Notify("workspace/didChangeConfiguration", {{"settings",
                                                       {{"lexmoor",
                                                         {{"formats",
                                                           {{"rst", "markdown"},
                                                            {".log", "off"},
                                                            {"conf", "source:python"},
                                                            {"python", "text"}}}}}}}});
  json again = client->Diagnostics();
  EXPECT_EQ(again["uri"], "file:///p/m.py");
  EXPECT_EQ(Spans(again).size(), 4U);
  client->Request("shutdown");
  client->Notify("exit", json::object());
  std::vector<json> rest = client->Rest();
  ASSERT_GE(rest.size(), 1U);
  EXPECT_EQ(rest[0]["method"], "window/showMessage");  // the value "nonsense"
}

// Random edits, each answered by re-checking only part of the document, must leave the same
// diagnostics as checking the final text afresh.
struct EditCase {
  const char* name;
  const char* languageId;
  const char* text;
};

const EditCase kEditCases[] = {
    {"markdown", "markdown",
     "# Titel wrold\n\nSome speling here.\n\n```\ncodez inside\n```\n\n- item wrold\n- two\n\n"
     "  more speling\n\n> quote wrold\n\n<div>\nhtml wrold\n</div>\n\n    indentd code\n\n"
     "Tail wrold.\n"},
    {"markdown with definitions and controls", "markdown",
     "Use [wrold] and [x][Speling] here.\n\n[wrold]: /u\n[speling]:\n  /v \"titel\"\n\n"
     "<!-- lexmoor: ignore codez -->\n\n- [tail  WROLD]: /w\n\nSee [tail wrold][] codez.\n\n"
     "<!-- lexmoor-disable -->\n\nHidden speling\n\n<!-- lexmoor-enable -->\n\nEnd [x] wrold\n"},
    {"markdown with front matter", "markdown",
     "---\ntitle: wrold\n---\n\nBody speling\n\n~~~\nfenced wrold\n~~~\n\nEnd wrold\n"},
    {"python", "python",
     "# a comment wrold\nx = 'speling'\n\"\"\"doc wrold\nmore\n\"\"\"\ny = 2  # tail wrold\n"},
    {"c", "c", "/* block wrold\n more */\nint x; // speling\nchar* s = \"wrold\";\n"},
    {"text", "plaintext", "plain wrold text\nwith speling and http://exmple.org\n\nend wrold\n"},
    {"commit", "gitcommit",
     "Subject wrold\n\nBody speling\n# comment wrold\n"
     "# ------------------------ >8 ------------------------\ndiff wrold\n"},
    {"tex", "latex",
     "\\section{Titel wrold}\nSome \\emph{speling} here % note wrold\n\\begin{equation}\n"
     "x = wrold\n\\end{equation}\nInline $a + wrold$ and \\ref{wrold} end.\n"},
};

// The position of a byte offset of an ASCII text.
json PositionAt(const std::string& text, size_t offset) {
  size_t start = offset;
  while (start > 0 && text[start - 1] != '\n') --start;
  auto line = std::count(text.begin(), text.begin() + static_cast<long>(start), '\n');
  return Position(static_cast<int>(line), static_cast<int>(offset - start));
}

class LspEdits : public Lsp, public ::testing::WithParamInterface<EditCase> {};

TEST_P(LspEdits, MatchAFullCheckAfterRandomEdits) {
  const EditCase& c = GetParam();
  const std::vector<std::string> pieces = {"```",
                                           "~~~",
                                           "\n",
                                           "\n\n",
                                           "<!--",
                                           "-->",
                                           "/*",
                                           "*/",
                                           "\"",
                                           "'",
                                           "\"\"\"",
                                           "- ",
                                           "> ",
                                           "    ",
                                           "---",
                                           "# ",
                                           "[a]: /u",
                                           " wrold ",
                                           "speling",
                                           "<pre>",
                                           "</pre>",
                                           "x",
                                           "  ",
                                           "*",
                                           "|a|b|\n|-|-|",
                                           "$",
                                           "%",
                                           "\\[",
                                           "\\begin{equation}",
                                           "\\end{equation}",
                                           "\\emph{",
                                           "<!-- lexmoor-disable -->",
                                           "lexmoor-enable",
                                           "% lexmoor-disable-next-line\n",
                                           "# lexmoor: ignore wrold\n",
                                           "[wrold]",
                                           "[x][Wrold]",
                                           "\n[speling]: /u\n",
                                           "<!-- lexmoor: ignore speling -->",
                                           "<!-- lexmoor-enable -->"};
  json first;
  auto client = Start(first);
  std::vector<std::string> lines;
  std::string text = c.text;
  auto open = [&](const std::string& uri) {
    client->Notify(
        "textDocument/didOpen",
        {{"textDocument",
          {{"uri", uri}, {"languageId", c.languageId}, {"version", 1}, {"text", text}}}});
    return Spans(client->Diagnostics());
  };
  const std::string edited = "file:///edits/edited", fresh = "file:///edits/fresh";
  open(edited);
  std::mt19937 random(15);
  for (int k = 0; k < 200; ++k) {
    auto position = [&](size_t offset) { return PositionAt(text, offset); };
    size_t from = random() % (text.size() + 1);
    size_t to = std::min(text.size(), from + (random() % 3 == 0 ? random() % 12 : 0));
    std::string piece = random() % 4 == 0 ? "" : pieces[random() % pieces.size()];
    client->Notify(
        "textDocument/didChange",
        {{"textDocument", {{"uri", edited}, {"version", k + 2}}},
         {"contentChanges",
          {{{"range", {{"start", position(from)}, {"end", position(to)}}}, {"text", piece}}}}});
    std::vector<std::string> incremental = Spans(client->Diagnostics());
    std::string before = text;
    text.replace(from, to - from, piece);
    ASSERT_EQ(incremental, open(fresh)) << c.name << ", bytes " << from << "-" << to << " of\n"
                                        << before << "\nreplaced with [" << piece << "]";
    client->Notify("textDocument/didClose", {{"textDocument", {{"uri", fresh}}}});
    client->Diagnostics();
  }
}

// Edits the fuzz target found answered differently by the partial re-check: each must leave
// the diagnostics of opening its result afresh.
struct HardEdit {
  const char* why;
  const char* languageId;
  const char* text;
  size_t from, to;  // bytes of the text
  const char* piece;
};

const HardEdit kHardEdits[] = {
    // An empty list item's text stands two lines below its marker: the block starts there.
    {"list item opened above its text", "markdown", "a\n\n    codez wrold\n", 2, 2, "\n-\n"},
    // A carriage return alone ends a line: a fence and code may share a line of the editor's.
    {"fence removed with the code after it", "markdown", "a\n\n```\rcodez\nmore wrold\n", 3, 12,
     "x"},
    {"fence put after code", "markdown", "```\ncode\nmroe\n```\n\nend\n", 8, 8, "\r```"},
};

TEST_F(Lsp, HardEditsMatchAFullCheck) {
  json first;
  auto client = Start(first);
  for (const HardEdit& e : kHardEdits) {
    const std::string edited = "file:///hard/edited", fresh = "file:///hard/fresh";
    OpenDocument(*client, edited, e.languageId, e.text);
    std::string text = e.text;
    std::vector<std::string> incremental =
        Edit(*client, edited,
             {{"start", PositionAt(text, e.from)}, {"end", PositionAt(text, e.to)}}, e.piece);
    text.replace(e.from, e.to - e.from, e.piece);
    EXPECT_EQ(incremental, OpenDocument(*client, fresh, e.languageId, text)) << e.why;
    for (const std::string& uri : {edited, fresh}) {
      client->Notify("textDocument/didClose", {{"textDocument", {{"uri", uri}}}});
      client->Diagnostics();
    }
  }
}

// The rules every front end shares (ApostropheCases.h), one row a line of one document: the
// diagnostics, and the text once the first of a line takes its preferred quick fix.
TEST_F(Lsp, InlineControls) {
  std::string words;
  for (const std::string& w : kInlineControlWords) words += w + "\n";
  WriteBytes(dir_ / "controls.txt", words);
  const std::string main = dir_ / "CONTROLS.DCT";
  ASSERT_EQ(
      RunLxm(dir_, "dict build -o " + Quote(main) + " " + Quote(dir_ / "controls.txt")).status, 0);
  LspClient client(dir_, main, User());
  client.Request("initialize", {{"capabilities", json::object()}});
  client.Notify("initialized", json::object());
  for (size_t i = 0; i < kInlineControlCases.size(); ++i) {
    const InlineControlCase& row = kInlineControlCases[i];
    SCOPED_TRACE(row.Name);
    const std::string uri = "file:///controls/row" + std::to_string(i) + "/" + row.FileName;
    std::vector<std::string> found;
    for (const std::string& span : OpenDocument(client, uri, row.LanguageId, row.Text)) {
      size_t line = std::stoul(span) + 1;
      found.push_back(std::to_string(line) + ":" + span.substr(span.find(' ') + 1));
    }
    EXPECT_EQ(found, row.Reported);
    client.Notify("textDocument/didClose", {{"textDocument", {{"uri", uri}}}});
    client.Diagnostics();
  }
}

TEST_F(Lsp, ApostrophesAndQuotes) {
  std::string words, text;
  for (const std::string& w : kApostropheWords) words += w + "\n";
  for (const ApostropheCase& row : kApostropheCases) text += row.Text + "\n";
  WriteBytes(dir_ / "apostrophes.txt", words);
  const std::string main = dir_ / "APOSTROPHES.DCT";
  ASSERT_EQ(
      RunLxm(dir_, "dict build -o " + Quote(main) + " " + Quote(dir_ / "apostrophes.txt")).status,
      0);
  LspClient client(dir_, main, User());
  client.Request("initialize", {{"capabilities", json::object()}});
  client.Notify("initialized", json::object());
  const std::string uri = "file:///notes/quotes.txt";
  client.Notify("textDocument/didOpen",
                {{"textDocument",
                  {{"uri", uri}, {"languageId", "plaintext"}, {"version", 1}, {"text", text}}}});
  std::vector<std::vector<json>> byLine(kApostropheCases.size());
  const json published = client.Diagnostics();
  for (const json& d : published["diagnostics"]) {
    size_t line = d["range"]["start"]["line"];
    ASSERT_LT(line, byLine.size()) << d.dump();
    byLine[line].push_back(d);
  }
  for (size_t i = 0; i < kApostropheCases.size(); ++i) {
    const ApostropheCase& row = kApostropheCases[i];
    SCOPED_TRACE(row.Name);
    std::vector<ReportedWord> found;
    for (const json& d : byLine[i])
      found.push_back(
          {d["range"]["start"]["character"],
           d["message"].get<std::string>().substr(std::string("Unknown word: ").size())});
    EXPECT_EQ(Described(found), Described(row.Reported));
    if (byLine[i].empty()) continue;
    const json& first = byLine[i][0];
    json answer =
        client.Request("textDocument/codeAction", {{"textDocument", {{"uri", uri}}},
                                                   {"range", first["range"]},
                                                   {"context", {{"diagnostics", {first}}}}});
    ASSERT_FALSE(answer["result"].empty());
    const json& edit = answer["result"][0]["edit"]["changes"][uri][0];
    EXPECT_EQ(edit["range"], first["range"]);
    EXPECT_EQ(ReplaceReported(row, edit["newText"]), row.Fixed);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, LspEdits, ::testing::ValuesIn(kEditCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

}  // namespace
