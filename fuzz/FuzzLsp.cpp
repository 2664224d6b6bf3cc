// The language server's message reader on any bytes: each framed body, read as JSON, then
// used as an edit at positions taken from its first bytes, and as a URI. Nothing may crash or
// read out of bounds.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "FileUri.h"
#include "LspFraming.h"
#include "LspText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string body, error, text = "caf\xc3\xa9 \xf0\x9f\x98\x80 wrold\r\nline two\n";
  while (lexmoor::ReadFrame(in, body, error) == lexmoor::FrameResult::Message) {
    nlohmann::json message = nlohmann::json::parse(body, nullptr, false);
    if (message.is_discarded()) continue;
    auto at = [&](size_t k) { return k < body.size() ? static_cast<signed char>(body[k]) : 0L; };
    lexmoor::ReplaceRange(text, {at(0) % 4, at(1)}, {at(2) % 4, at(3)}, body.substr(0, 8));
    lexmoor::LineColumns columns(text);
    columns.At(static_cast<unsigned char>(at(5)));
    columns.At(static_cast<unsigned char>(at(6)));
    lexmoor::PathOfFileUri(body);
  }
  return 0;
}
