// Reads a document in blocks as cp1252 text: UTF-8 when the whole file is valid UTF-8,
// else the bytes as they are. Standard input, which cannot be read twice, switches to cp1252
// at the first block that is not valid UTF-8, unless it is spooled (see Open).
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lexmoor/Cp1252.h"

namespace lexmoor {

class TextInput {
 public:
  TextInput() = default;
  ~TextInput();
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // "-" is standard input. False with a reason when the file cannot be opened or read.
  // SPOOL: standard input longer than kSpoolAbove is copied to an unlinked temporary file and
  // read from there as a file is, so that it can be read again (unless no temporary file can
  // be made: then it is read on as it comes).
  bool Open(const std::string& path, std::string& error, bool spool = false);
  // Whether the input is a file longer than one block, which Rewind can read again.
  bool InBlocks() const { return decided_ && !whole_; }
  // Back to the start of a file InBlocks, a read error forgotten; false with Error set when
  // it cannot seek.
  bool Rewind();
  // The next block of cp1252 text, whole lines unless one is longer than a block, a letter
  // the code page lacks as kForeignLetter; false at the end or after a read error. The view
  // lasts until the next call.
  bool Next(std::string_view& block);
  // The letters kForeignLetter stands for in the last block, at offsets counted from the
  // start of the input.
  const std::vector<ForeignLetter>& Foreign() const { return decoded_.Foreign; }
  // Whether the last block was read as UTF-8 (else its bytes are cp1252 as they are).
  bool IsUtf8() const { return utf8_; }
  const std::string& Error() const { return error_; }

 private:
  static constexpr size_t kBlock = size_t{1} << 20;
  static constexpr size_t kSpoolAbove = kBlock;  // as a file of more than one block is read

  bool Fill();
  ssize_t ReadChunk();
  bool ReadWhole();
  bool ScanIsUtf8();
  bool SpoolStdin();
  bool CopyToTemporaryFile();

  int fd_ = -1;
  bool ownFd_ = false;
  bool utf8_ = true;
  bool decided_ = false;           // utf8_ holds for the whole input
  bool whole_ = false;             // the whole file is in raw_, read while opening
  bool wholeGiven_ = false;        // and Fill has handed it over
  std::string raw_;                // bytes read, an incomplete line carried at the front
  std::unique_ptr<char[]> chunk_;  // what one read fills, left uninitialised
  std::string held_;               // standard input read ahead while spooling, not yet given
  size_t heldGiven_ = 0;
  bool ended_ = false;  // standard input has ended while spooling: read no more
  size_t chunkSize_ = kBlock;
  CheckText decoded_;
  size_t charsBefore_ = 0;  // characters in the blocks before the last
  std::string error_;
};

}  // namespace lexmoor
