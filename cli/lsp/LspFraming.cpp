#include "LspFraming.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace lexmoor {

namespace {

// A larger message is taken as a broken header rather than read.
constexpr size_t kLargestMessage = size_t{1} << 30;

bool IsContentLength(const std::string& line) {
  constexpr std::string_view kName = "content-length:";
  if (line.size() < kName.size()) return false;
  for (size_t i = 0; i < kName.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != kName[i]) return false;
  return true;
}

}  // namespace

FrameResult ReadFrame(std::istream& in, std::string& body, std::string& error) {
  std::string line;
  bool headers = false, sized = false;
  size_t length = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      if (!headers) continue;  // blank lines between messages
      if (sized) break;
      error = "a message header without Content-Length";
      return FrameResult::Bad;
    }
    headers = true;
    if (!IsContentLength(line)) continue;  // Content-Type and any other header
    size_t at = line.find_first_not_of(' ', 15);
    if (at == std::string::npos) at = line.size();
    auto [end, ec] = std::from_chars(line.data() + at, line.data() + line.size(), length);
    if (ec != std::errc() || end != line.data() + line.size() || length > kLargestMessage) {
      error = "bad Content-Length header: " + line;
      return FrameResult::Bad;
    }
    sized = true;
  }
  if (!in) {
    if (!headers) return FrameResult::End;
    error = "the input ended inside a message header";
    return FrameResult::Bad;
  }
  // Read in blocks: a header that claims much more than comes allocates no more than came.
  body.clear();
  char block[1 << 16];
  while (body.size() < length) {
    in.read(block, static_cast<std::streamsize>(std::min(sizeof block, length - body.size())));
    if (in.gcount() <= 0) {
      error = "the input ended inside a message";
      return FrameResult::Bad;
    }
    body.append(block, static_cast<size_t>(in.gcount()));
  }
  return FrameResult::Message;
}

bool WriteFrame(std::ostream& out, const std::string& body) {
  out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace lexmoor
