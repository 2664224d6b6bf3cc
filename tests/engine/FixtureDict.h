// A small main-dictionary writer for engine tests: plain letter trees, one per section.
#pragma once

#include <string>
#include <vector>

// Writes Sections (each a list of words in capitals) as a main dictionary after Preamble,
// which gets its 0x1A appended. False when the file cannot be written.
bool WriteFixtureDict(const std::string& Path,
                      const std::vector<std::vector<std::string>>& Sections,
                      const std::string& Preamble = "FIXTURE\r\n");
