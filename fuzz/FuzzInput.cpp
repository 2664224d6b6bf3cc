#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "lexmoor/Engine.h"

namespace lexmoor {

namespace {

constexpr size_t kMaxWords = 10;
constexpr size_t kMaxWordLength = 60;

void AddWord(std::vector<std::string>& Words, std::string_view Word) {
  if (Words.size() < kMaxWords) Words.emplace_back(Word.substr(0, kMaxWordLength));
}

// Runs of printable bytes (and every byte above 0x7F) of the file.
void WordsFromBytes(std::string_view Bytes, std::vector<std::string>& Words) {
  size_t Start = 0;
  for (size_t i = 0; i <= Bytes.size(); ++i) {
    bool Inside = i < Bytes.size() && static_cast<unsigned char>(Bytes[i]) > 0x20;
    if (Inside) continue;
    if (i > Start) AddWord(Words, Bytes.substr(Start, i - Start));
    Start = i + 1;
  }
}

void WordsFromLines(std::string_view Text, std::vector<std::string>& Words) {
  while (!Text.empty()) {
    size_t End = Text.find('\n');
    AddWord(Words, Text.substr(0, End));
    if (End == std::string_view::npos) break;
    Text.remove_prefix(End + 1);
  }
}

}  // namespace

FuzzInput SplitFuzzInput(const uint8_t* Data, size_t Size) {
  std::string_view All(reinterpret_cast<const char*>(Data), Size);
  FuzzInput Input;
  size_t Marker = All.find(kWordsMarker);
  if (Marker == std::string_view::npos) {
    Input.File = std::string(All);
    WordsFromBytes(All, Input.Words);
  } else {
    Input.File = std::string(All.substr(0, Marker));
    WordsFromLines(All.substr(Marker + sizeof(kWordsMarker) - 1), Input.Words);
  }
  // Words longer than every buffer of the lookup and the suggestion walks.
  std::string Seed = Input.Words.empty() ? std::string("LONG") : Input.Words.front();
  if (Seed.empty()) Seed = "X";
  std::string Long;
  while (Long.size() < 300) Long += Seed;
  for (size_t Length : {25, 26, 31, 41, 300}) Input.Words.push_back(Long.substr(0, Length));
  return Input;
}

bool WriteWholeFile(const std::string& Path, const std::string& Bytes) {
  std::FILE* F = std::fopen(Path.c_str(), "wb");
  if (!F) return false;
  bool Ok = std::fwrite(Bytes.data(), 1, Bytes.size(), F) == Bytes.size();
  return std::fclose(F) == 0 && Ok;
}

const std::string& ScratchDir() {
  // Never destroyed, so that the exit handler still finds it.
  static const std::string* Dir = [] {
    std::string Template = (std::filesystem::temp_directory_path() / "lexmoor-fuzz-XXXXXX");
    if (!mkdtemp(Template.data())) std::abort();
    std::atexit([] {
      std::error_code Ignored;
      std::filesystem::remove_all(*Dir, Ignored);
    });
    return new std::string(Template);
  }();
  return *Dir;
}

CEngine* SharedEngine() {
  static CEngine* Engine = [] {
    CEngine* E = nullptr;
    CreateEngine(E);
    return E;
  }();
  return Engine;
}

}  // namespace lexmoor
