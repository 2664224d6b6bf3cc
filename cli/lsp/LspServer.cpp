#include "LspServer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "CliSupport.h"
#include "DictionaryNames.h"
#include "FileUri.h"
#include "LspFraming.h"
#include "LspText.h"
#include "ProjectWordList.h"
#include "Settings.h"
#include "SettingsPaths.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/Suggestions.h"
#include "lexmoor/UserDict.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

using nlohmann::json;

namespace {

constexpr const char* kSource = "lexmoor";
constexpr const char* kAddCommand = "lexmoor.addToDictionary";
constexpr const char* kIgnoreCommand = "lexmoor.ignoreInDocument";
constexpr const char* kProjectCommand = "lexmoor.addToProjectWords";

// JSON-RPC error codes.
constexpr int kParseError = -32700, kInvalidRequest = -32600, kMethodNotFound = -32601,
              kInvalidParams = -32602;

std::string LowerExtension(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return "";
  std::string ext = name.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// A value of the formats setting; false for a name it does not know, or for "source" where no
// table of markers fits.
bool ParseReadAs(const std::string& value, const std::string& languageId, const std::string& path,
                 ReadAs& how) {
  how = {};
  if (value == "off") return how.Off = true;
  if (value.rfind("source:", 0) == 0) how.Source = SourceLanguageNamed(value.substr(7));
  if (value == "source") {
    how.Source = SourceLanguageNamed(languageId);
    if (!how.Source) how.Source = SourceLanguageForPath(path);
  }
  if (how.Source) return true;
  return value.rfind("source", 0) != 0 && ParseDocumentFormat(value, how.Format);
}

// Appends TEXT as the inside of a JSON string: plain ASCII as it is, anything else through
// the JSON library.
void AppendJsonText(std::string& out, const std::string& text) {
  bool plain = std::all_of(text.begin(), text.end(),
                           [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
  if (plain) {
    out += text;
    return;
  }
  std::string quoted = json(text).dump(-1, ' ', false, json::error_handler_t::replace);
  out.append(quoted, 1, quoted.size() - 2);
}

LspPosition PositionOf(const json& at) {
  return {at.at("line").get<long>(), at.at("character").get<long>()};
}

std::string MainDictionaryPath(const std::string& name, const DictionaryPaths& defaults) {
  if (name.empty()) return defaults.Main;
  if (FileExists(name)) return name;
  std::string named = FindNamedDictionary(name, ProgramDir());
  return named.empty() ? name : named;
}

}  // namespace

ReadAs ReadAsFor(const LspConfig& config, const std::string& languageId, const std::string& path) {
  ReadAs how;
  for (const std::string& key : {languageId, LowerExtension(path)}) {
    auto chosen = config.Formats.find(key);
    if (!key.empty() && chosen != config.Formats.end() &&
        ParseReadAs(chosen->second, languageId, path, how))
      return how;
  }
  how = {};
  if (languageId == "markdown") {
    how.Format = DocumentFormat::Markdown;
  } else if (languageId == "gitcommit" || languageId == "git-commit") {
    how.Format = DocumentFormat::Commit;
  } else if (languageId == "latex" || languageId == "tex") {
    how.Format = DocumentFormat::Tex;
  } else if (!(how.Source = SourceLanguageNamed(languageId))) {
    how = ReadAsForPath(path, {});
  }
  return how;
}

bool LspSpeller::Open(const LspConfig& config) {
  DictionaryPaths defaults;
  if (config.Dictionary.empty() || config.UserPath.empty())
    defaults = ResolveDictionaries(ReadSettings(), ProgramDir());
  if (!OpenMainToCheck(engine_, MainDictionaryPath(config.Dictionary, defaults))) return false;
  user_ = OpenUserOrFail(engine_, config.UserPath.empty() ? defaults.User : config.UserPath, true);
  if (user_ < 0) return false;
  checker_ = std::make_unique<FileChecker>(engine_, engine_);
  return true;
}

std::string LspSpeller::AddWord(const std::string& word) {
  if (WordRefusal why = CheckUserWord(engine_, word, user_); why != WordRefusal::None)
    return RefusalReason(why);
  AddUserWord(engine_, word, user_);
  const CError& error = engine_->LastError;
  if (error.What == CError::Kind::FileFailed) return error.FileName + ": " + error.Message;
  if (error.What == CError::Kind::WordRefused) return error.Message;
  return "";
}

bool LspServer::Handle(const std::string& body) {
  json message = json::parse(body, nullptr, false);
  if (message.is_discarded() || !message.is_object()) {
    ParseError("not a JSON object");
    return !failed_;
  }
  const json* id = message.contains("id") ? &message["id"] : nullptr;
  auto method = message.find("method");
  if (method == message.end() || !method->is_string()) {
    // A response to a request of ours (none is sent) or a message without a method.
    if (id && !message.contains("result") && !message.contains("error"))
      ReplyError(*id, kInvalidRequest, "a request without a method");
    return !failed_;
  }
  json params = message.value("params", json::object());
  try {
    Dispatch(method->get<std::string>(), params, id);
  } catch (const json::exception& e) {
    if (id) ReplyError(*id, kInvalidParams, e.what());
  }
  return !exited_ && !failed_;
}

void LspServer::ParseError(const std::string& reason) {
  ReplyError(nullptr, kParseError, reason);
}

void LspServer::Dispatch(const std::string& method, const json& params, const json* id) {
  if (method == "exit") {
    exited_ = true;
    return;
  }
  if (shutDown_) {
    if (id) ReplyError(*id, kInvalidRequest, "the server is shut down");
    return;
  }
  if (method == "initialize") return Reply(id, Initialize(params));
  if (method == "shutdown") {
    shutDown_ = true;
    return Reply(id, nullptr);
  }
  if (method == "textDocument/didOpen") return Open(params);
  if (method == "textDocument/didChange") return Change(params);
  if (method == "textDocument/didClose") {
    std::string uri = params.at("textDocument").at("uri");
    documents_.erase(uri);
    return Notify("textDocument/publishDiagnostics",
                  {{"uri", uri}, {"diagnostics", json::array()}});
  }
  if (method == "textDocument/codeAction") return Reply(id, CodeActions(params));
  if (method == "workspace/executeCommand") {
    ExecuteCommand(params);
    return Reply(id, nullptr);
  }
  if (method == "workspace/didChangeConfiguration")
    return Configure(params.value("settings", json()));
  if (method == "workspace/didChangeWorkspaceFolders") return ChangeFolders(params.at("event"));
  // Notifications the server has no use for (initialized, $/cancelRequest, didSave, ...).
  if (id) ReplyError(*id, kMethodNotFound, "unknown method " + method);
}

json LspServer::Initialize(const json& params) {
  if (auto options = params.find("initializationOptions"); options != params.end())
    Configure(*options);
  // The folders, else the one root, else the older plain path.
  auto folders = params.find("workspaceFolders");
  if (folders != params.end() && folders->is_array())
    ChangeFolders({{"added", *folders}});
  else if (auto root = params.find("rootUri"); root != params.end() && root->is_string())
    AddFolder(*root, PathOfFileUri(root->get<std::string>()));
  else if (auto path = params.find("rootPath"); path != params.end() && path->is_string())
    AddFolder(*path, *path);
  return {{"capabilities",
           {{"textDocumentSync", {{"openClose", true}, {"change", 2}}},
            {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
            {"executeCommandProvider",
             {{"commands", {kAddCommand, kProjectCommand, kIgnoreCommand}}}}}},
          {"serverInfo", {{"name", "lxm"}}}};
}

void LspServer::ChangeFolders(const json& event) {
  for (const json& folder : event.value("removed", json::array()))
    folders_.erase(folder.at("uri").get<std::string>());
  for (const json& folder : event.value("added", json::array())) {
    std::string uri = folder.at("uri");
    AddFolder(uri, PathOfFileUri(uri));
  }
}

// A folder elsewhere (another scheme, a missing one) is only logged: it is no error of the
// user's, and nothing is ever written there.
void LspServer::AddFolder(const std::string& key, const std::string& path) {
  std::error_code ec;
  std::filesystem::path real = path.empty() ? "" : std::filesystem::canonical(path, ec);
  if (!real.empty() && !ec && std::filesystem::is_directory(real, ec))
    folders_[key] = real;
  else
    std::fprintf(stderr, "lxm lsp: workspace folder %s left out: not a local folder\n",
                 key.c_str());
}

std::vector<std::string> LspServer::Folders() const {
  std::vector<std::string> real;
  for (const auto& [uri, path] : folders_) real.push_back(path);
  return real;
}

void LspServer::Open(const json& params) {
  const json& item = params.at("textDocument");
  std::string uri = item.at("uri");
  std::string text = item.at("text");
  Document doc{PathOfFileUri(uri), item.value("languageId", ""), LspDocument(text, {}), {}};
  doc.Text.SetReadAs(ReadAsFor(config_, doc.LanguageId, doc.Path));
  for (const std::string& list : ProjectWordFiles(doc.Path.empty() ? "-" : doc.Path)) {
    std::string error;
    if (!doc.Accepted.Read(list, error)) ShowError(list + ": " + error);
  }
  Document& opened = documents_.insert_or_assign(uri, std::move(doc)).first->second;
  CheckAll(opened);
  Publish(uri);
}

void LspServer::Change(const json& params) {
  std::string uri = params.at("textDocument").at("uri");
  auto found = documents_.find(uri);
  if (found == documents_.end()) return;
  Document& doc = found->second;
  LspDocument::CheckFn check = CheckerFor(doc);
  for (const json& change : params.at("contentChanges")) {
    std::string text = change.at("text");
    if (auto range = change.find("range"); range != change.end()) {
      doc.Text.Replace(PositionOf(range->at("start")), PositionOf(range->at("end")), text, check);
    } else {
      doc.Text.SetText(text);
      doc.Text.CheckAll(check);
    }
  }
  Publish(uri);
}

LspDocument::CheckFn LspServer::CheckerFor(const Document& doc) {
  return [this, &doc](CheckText text, DocumentFormat format, std::vector<Finding>& found) {
    speller_->Checker().CheckBuffer(std::move(text), format, doc.Accepted, found);
  };
}

// Written by hand: a large document's thousands of diagnostics go out after every edit, and
// building them as JSON values, or as strings joined from temporaries, would cost more than
// the check.
void LspServer::Publish(const std::string& uri) {
  const LspDocument& doc = documents_.at(uri).Text;
  std::string body =
      R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)";
  body += json(uri).dump(-1, ' ', false, json::error_handler_t::replace);
  body += R"(,"diagnostics":[)";
  const std::string tail = R"(},"severity":)" + std::to_string(config_.Severity) +
                           R"(,"source":")" + kSource + R"(","message":"Unknown word: )";
  auto number = [&body](long value) {
    char digits[24];
    body.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  };
  bool first = true;
  for (size_t line = 0; line < doc.LineCount(); ++line) {
    for (const LineWord& w : doc.WordsOn(line)) {
      if (!std::exchange(first, false)) body += ',';
      body += R"({"range":{"start":{"line":)";
      number(static_cast<long>(line));
      body += R"(,"character":)";
      number(w.From);
      body += R"(},"end":{"line":)";
      number(static_cast<long>(line));
      body += R"(,"character":)";
      number(w.To);
      body += '}';
      body += tail;
      AppendJsonText(body, w.Shown);
      body += "\"}";
    }
  }
  body += "]}}";
  if (!failed_ && !WriteFrame(out_, body)) failed_ = true;
}

void LspServer::RecheckAll() {
  for (auto& [uri, doc] : documents_) {
    CheckAll(doc);
    Publish(uri);
  }
}

void LspServer::Accept(Document& doc, const std::string& word) {
  doc.Accepted.AddText(word);
  doc.Text.Forget([&doc](const LineWord& w) {
    return w.Length <= kLongestWord && doc.Accepted.Accepts(w.Word);
  });
}

void LspServer::AddToProjectWords(const std::string& uri, const std::string& word) {
  auto found = documents_.find(uri);
  if (found == documents_.end() || found->second.Path.empty())
    return ShowError(word + " not added: the document is no local file");
  std::string list, error;
  if (!lexmoor::AddToProjectWords(found->second.Path, word, Folders(), list, error))
    return ShowError(Abbreviated(word) + " not added to " +
                     (list.empty() ? kProjectWordsName : list) + ": " + error);
  for (auto& [other, doc] : documents_) {
    if (doc.Path.empty()) continue;
    std::vector<std::string> lists = ProjectWordFiles(doc.Path);
    std::error_code ec;
    if (std::none_of(lists.begin(), lists.end(), [&](const std::string& l) {
          return std::filesystem::equivalent(l, list, ec);
        }))
      continue;
    Accept(doc, word);
    Publish(other);
  }
}

json LspServer::CodeActions(const json& params) {
  std::string uri = params.at("textDocument").at("uri");
  json actions = json::array();
  auto doc = documents_.find(uri);
  if (doc == documents_.end()) return actions;
  // The client's diagnostics and ranges are not trusted (some send byte columns, or every
  // diagnostic of the line): the actions are for the one word of ours under the range.
  const json& asked = params.at("range");
  size_t line = 0;
  const LineWord* w =
      doc->second.Text.WordFor(PositionOf(asked.at("start")), PositionOf(asked.at("end")), line);
  if (!w) return actions;
  std::string list, unused;
  bool project =
      !doc->second.Path.empty() && ProjectListFor(doc->second.Path, Folders(), list, unused);
  const LspPosition from{static_cast<long>(line), w->From}, to{static_cast<long>(line), w->To};
  json range = {{"start", {{"line", from.Line}, {"character", from.Character}}},
                {"end", {{"line", to.Line}, {"character", to.Character}}}};
  std::string word = doc->second.Text.Slice(from, to);
  json only = json::array({{{"range", range},
                            {"severity", config_.Severity},
                            {"source", kSource},
                            {"message", "Unknown word: " + w->Shown}}});
  std::string cp1252 = Utf8ToCp1252(word);
  if (!HasForeignLetter(cp1252) && cp1252.find('?') == std::string::npos) {
    bool preferred = true;  // the best suggestion, which clients may apply without asking
    for (const std::string& s :
         SuggestBest(speller_->Engine(), cp1252, config_.MaxSuggestions).Items()) {
      json edit = {{"range", range}, {"newText", Cp1252ToUtf8(s)}};
      actions.push_back({{"title", "Replace with " + Cp1252ToUtf8(s)},
                         {"kind", "quickfix"},
                         {"isPreferred", std::exchange(preferred, false)},
                         {"diagnostics", only},
                         {"edit", {{"changes", {{uri, json::array({edit})}}}}}});
    }
    actions.push_back({{"title", "Add " + word + " to the user dictionary"},
                       {"kind", "quickfix"},
                       {"diagnostics", only},
                       {"command",
                        {{"title", "Add to the user dictionary"},
                         {"command", kAddCommand},
                         {"arguments", {word}}}}});
  }
  if (project)
    actions.push_back({{"title", "Add " + word + " to the project word list"},
                       {"kind", "quickfix"},
                       {"diagnostics", only},
                       {"command",
                        {{"title", "Add to the project word list"},
                         {"command", kProjectCommand},
                         {"arguments", {uri, word}}}}});
  actions.push_back({{"title", "Ignore " + word + " in this document"},
                     {"kind", "quickfix"},
                     {"diagnostics", only},
                     {"command",
                      {{"title", "Ignore in this document"},
                       {"command", kIgnoreCommand},
                       {"arguments", {uri, word}}}}});
  return actions;
}

void LspServer::ExecuteCommand(const json& params) {
  std::string command = params.at("command");
  const json& args = params.at("arguments");
  if (command == kAddCommand) {
    std::string word = args.at(0);
    std::string cp1252;
    std::string why = ArgToCp1252(word, cp1252) ? speller_->AddWord(DictionarySpelling(cp1252))
                                                : "a letter beyond the dictionaries' code page";
    if (!why.empty()) return ShowError(Abbreviated(word) + " not added: " + why);
    return RecheckAll();
  }
  if (command == kProjectCommand)
    return AddToProjectWords(args.at(0).get<std::string>(), args.at(1).get<std::string>());
  if (command == kIgnoreCommand) {
    auto doc = documents_.find(args.at(0).get<std::string>());
    if (doc == documents_.end()) return;
    Accept(doc->second, args.at(1).get<std::string>());
    return Publish(doc->first);
  }
  ShowError("unknown command " + command);
}

void LspServer::Configure(const json& settings) {
  if (!settings.is_object()) return;
  const json& s = settings.contains(kSource) ? settings[kSource] : settings;
  if (!s.is_object()) return;
  LspConfig next = config_;
  if (auto d = s.find("dictionary"); d != s.end() && d->is_string()) next.Dictionary = *d;
  if (auto m = s.find("maxSuggestions"); m != s.end() && m->is_number_integer())
    next.MaxSuggestions = std::clamp(m->get<int>(), 0, kMaxCandidates);
  if (auto v = s.find("severity"); v != s.end() && v->is_string())
    next.Severity = *v == "hint" ? 4 : *v == "warning" ? 2 : *v == "error" ? 1 : 3;
  if (next.Dictionary != config_.Dictionary) {
    auto speller = std::make_unique<LspSpeller>();
    if (!speller->Open(next)) {
      ShowError("cannot open the dictionary " + next.Dictionary + "; the one open stays");
      next.Dictionary = config_.Dictionary;
    } else {
      speller_ = std::move(speller);
    }
  }
  if (auto f = s.find("formats"); f != s.end() && f->is_object()) {
    next.Formats.clear();
    for (const auto& [key, value] : f->items()) {
      ReadAs how;
      if (value.is_string() && ParseReadAs(value, key, key, how))
        next.Formats[key] = value;
      else
        ShowError("formats: " + key + ": " + value.dump() +
                  " is none of markdown, commit, text, "
                  "plain, source, source:LANGUAGE, off");
    }
  }
  bool changed = next.Severity != config_.Severity || next.Dictionary != config_.Dictionary;
  config_ = next;
  if (changed) return RecheckAll();
  for (auto& [uri, doc] : documents_) {
    ReadAs how = ReadAsFor(config_, doc.LanguageId, doc.Path);
    if (how == doc.Text.How()) continue;
    doc.Text.SetReadAs(how);
    CheckAll(doc);
    Publish(uri);
  }
}

void LspServer::Send(const json& message) {
  if (!failed_ && !WriteFrame(out_, message.dump(-1, ' ', false, json::error_handler_t::replace)))
    failed_ = true;
}

void LspServer::Reply(const json* id, json result) {
  if (id) Send({{"jsonrpc", "2.0"}, {"id", *id}, {"result", std::move(result)}});
}

void LspServer::ReplyError(const json& id, int code, const std::string& message) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void LspServer::Notify(const std::string& method, json params) {
  Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

void LspServer::ShowError(const std::string& message) {
  Notify("window/showMessage", {{"type", 1}, {"message", message}});
}

}  // namespace lexmoor
