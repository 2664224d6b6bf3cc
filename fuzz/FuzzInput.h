// Splits a fuzz input into the bytes of a dictionary file and the words to try on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lexmoor {

// Between the file bytes and the words, one word a line. Without it the words are taken
// from the file bytes themselves.
inline constexpr char kWordsMarker[] = "\n@@WORDS@@\n";

struct FuzzInput {
  std::string File;
  std::vector<std::string> Words;
};

FuzzInput SplitFuzzInput(const uint8_t* Data, size_t Size);

// Writes Bytes to Path, replacing it; false on failure.
bool WriteWholeFile(const std::string& Path, const std::string& Bytes);
// A private directory for this process's scratch files, removed at exit.
const std::string& ScratchDir();

struct CEngine;
// One engine state for every input of a target that opens only main dictionaries: making one
// (its phoneme cache above all) costs more than most inputs.
CEngine* SharedEngine();

}  // namespace lexmoor
