// The three standard descriptors, kept open for a program's whole life.
#pragma once

namespace lexmoor {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no file opened
// later takes its number and receives what the program prints (or gives it what it reads).
// Call first thing in main. False when /dev/null cannot be opened.
bool KeepStandardDescriptorsOpen();

}  // namespace lexmoor
