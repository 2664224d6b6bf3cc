// Reads a document in blocks as cp1252 text: UTF-8 when the whole file is valid UTF-8,
// else the bytes as they are. Standard input, which cannot be read twice, switches to cp1252
// at the first block that is not valid UTF-8.
#pragma once

#include <string>

namespace lexmoor {

class TextInput {
 public:
  TextInput() = default;
  ~TextInput();
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // "-" is standard input. False with a reason when the file cannot be opened or read.
  bool Open(const std::string& path, std::string& error);
  // The next block of cp1252 text; false at the end or after a read error (see Error()).
  bool Next(std::string& block);
  const std::string& Error() const { return error_; }

 private:
  bool Fill();
  bool ScanIsUtf8();

  int fd_ = -1;
  bool ownFd_ = false;
  bool utf8_ = true;
  bool decided_ = false;  // utf8_ holds for the whole input
  std::string raw_;       // bytes read, an incomplete UTF-8 sequence carried at the front
  std::string error_;
};

}  // namespace lexmoor
