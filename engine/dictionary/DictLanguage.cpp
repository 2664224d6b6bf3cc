/*
 * Checks language codes, writes the preamble line that carries one, and reads the code back from
 * the preamble text.
 */
#include "dictionary/DictLanguage.h"

#include <cctype>

#include "dictionary/SectionImages.h"
#include "lexmoor/Dictionary.h"

namespace lexmoor {

namespace {

constexpr char kKey[] = "LANGUAGE ";
constexpr size_t kMaxCode = 16;

bool IsCodeChar(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

bool IsLanguageCode(const std::string& Code) {
  if (Code.empty() || Code.size() > kMaxCode) return false;
  for (char c : Code)
    if (!IsCodeChar(c)) return false;
  return true;
}

std::string LanguageLine(const std::string& Code) {
  return kKey + Code + "\r\n";
}

std::string DictLanguage(CEngine* Engine) {
  const std::string& text = DictPreamble(Engine);
  size_t at = text.find(kKey);
  if (at == std::string::npos) return {};
  // sizeof counts the terminating null, hence the 1 taken off. From "LANGUAGE pt_BR\r\n" the scan
  // takes "pt_BR", stopping at the carriage return or after 16 characters.
  size_t from = at + sizeof kKey - 1, to = from;
  while (to < text.size() && to - from < kMaxCode && IsCodeChar(text[to])) ++to;
  return text.substr(from, to - from);
}

}  // namespace lexmoor
