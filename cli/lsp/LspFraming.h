// The base protocol of a language server: JSON-RPC messages, each after a header whose
// Content-Length gives its size in bytes.
#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace lexmoor {

enum class FrameResult { Message, End, Bad };

// Reads one message's body. End: the stream closed between messages. Bad: a header without a
// usable Content-Length, or a stream closed inside a message; the reason is in error.
FrameResult ReadFrame(std::istream& in, std::string& body, std::string& error);
// Writes BODY with its header and flushes; false when the stream failed.
bool WriteFrame(std::ostream& out, const std::string& body);

}  // namespace lexmoor
