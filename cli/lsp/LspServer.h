// A language server that reports unknown words as diagnostics, offers the best suggestions
// as quick fixes and adds words to the user dictionary.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "AcceptedWords.h"
#include "DocumentFormat.h"
#include "FileCheck.h"
#include "LspDocument.h"
#include "lexmoor/Engine.h"

namespace lexmoor {

// What a client may set, at start or later: the main dictionary (a name as lxm dict list
// shows, or a path; empty: the settings' choice), the most quick fixes per word, the
// diagnostics' severity (3 information, 4 hint) and how documents are read.
struct LspConfig {
  std::string Dictionary;
  std::string UserPath;  // empty: CUSTOM.DCT where the settings put it
  int MaxSuggestions = 5;
  int Severity = 3;
  // A language id or a file extension (".rst") to "markdown", "commit", "text", "plain",
  // "source" (comments and strings; "source:python" names the language) or "off".
  std::map<std::string, std::string> Formats;
};

// How a document with this language id and path is read under CONFIG.
ReadAs ReadAsFor(const LspConfig& config, const std::string& languageId, const std::string& path);

// The dictionaries a session checks with: the main one and the user dictionary in one engine.
class LspSpeller {
 public:
  // False after writing why on standard error.
  bool Open(const LspConfig& config);
  CEngine* Engine() { return engine_; }
  FileChecker& Checker() { return *checker_; }
  // Empty when added, else why not.
  std::string AddWord(const std::string& word);

 private:
  EngineHandle engine_;
  int16_t user_ = -1;
  std::unique_ptr<FileChecker> checker_;
};

class LspServer {
 public:
  LspServer(std::ostream& out, LspConfig config, std::unique_ptr<LspSpeller> speller)
      : out_(out), config_(std::move(config)), speller_(std::move(speller)) {}
  // Handles one message body; false once the client said exit or the output failed.
  bool Handle(const std::string& body);
  // The status to exit with: 0 after shutdown then exit, 1 otherwise.
  int ExitStatus() const { return shutDown_ ? 0 : 1; }
  // Answers a message that could not be read.
  void ParseError(const std::string& reason);

 private:
  struct Document {
    std::string Path, LanguageId;  // Path empty for other than a file: URI
    LspDocument Text;
    AcceptedWords Accepted;  // project word lists and the words ignored here
  };

  void Dispatch(const std::string& method, const nlohmann::json& params, const nlohmann::json* id);
  nlohmann::json Initialize(const nlohmann::json& params);
  void Open(const nlohmann::json& params);
  void Change(const nlohmann::json& params);
  nlohmann::json CodeActions(const nlohmann::json& params);
  void ExecuteCommand(const nlohmann::json& params);
  void Configure(const nlohmann::json& settings);
  // Workspace folders: project word lists are written only inside them (or a document's own
  // repository). A folder that is not one of this machine is said and left out.
  void ChangeFolders(const nlohmann::json& event);
  void AddFolder(const std::string& key, const std::string& path);
  std::vector<std::string> Folders() const;
  void AddToProjectWords(const std::string& uri, const std::string& word);
  // Accepts WORD in DOC and drops the diagnostics it answers.
  void Accept(Document& doc, const std::string& word);
  LspDocument::CheckFn CheckerFor(const Document& doc);
  void CheckAll(Document& doc) { doc.Text.CheckAll(CheckerFor(doc)); }
  void Publish(const std::string& uri);
  void RecheckAll();

  void Send(const nlohmann::json& message);
  // Nothing for a notification (no id).
  void Reply(const nlohmann::json* id, nlohmann::json result);
  void ReplyError(const nlohmann::json& id, int code, const std::string& message);
  void Notify(const std::string& method, nlohmann::json params);
  void ShowError(const std::string& message);

  std::ostream& out_;
  LspConfig config_;
  std::unique_ptr<LspSpeller> speller_;
  std::map<std::string, Document> documents_;
  std::map<std::string, std::string> folders_;  // as the client named them: their real paths
  bool shutDown_ = false, exited_ = false, failed_ = false;
};

}  // namespace lexmoor
