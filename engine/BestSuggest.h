// The third suggestion kind: candidates within a few weighted edits of the word, or sounding
// like it, ranked by how common the error and the word are.
#pragma once

#include <string>

#include "Engine.h"

// The engine's ResultList: at most Maximum (0..255) words, best first, each once, in the letter
// case of Word. The same word and dictionaries always give the same list.
const StringList& SuggestBest(CEngine* Engine, const std::string& Word, int Maximum);

// Entry reads one request may make over all sections, and the most words it gathers, so that
// a damaged dictionary cannot keep it going; real requests stay far below both.
constexpr int64_t kBestReadAllowance = 250'000;
constexpr size_t kBestFindAllowance = 20'000;
// The share of one part of the walk (a job of a section held in memory): the longest requests
// of a large list read about 12,000 entries in all.
constexpr int64_t kBestJobReadAllowance = kBestReadAllowance / 8;
constexpr size_t kBestJobFindAllowance = kBestFindAllowance / 4;
