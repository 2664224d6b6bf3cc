// The local paths that file: URIs from a client name.
#pragma once

#include <string>
#include <string_view>

namespace lexmoor {

// The absolute path a file: URI names (empty host or localhost), its escapes decoded; empty
// for any other URI and for one that could lead elsewhere than it seems to: an escaped
// slash or NUL, a broken escape, or a "." or ".." segment, written out or escaped.
std::string PathOfFileUri(std::string_view uri);

}  // namespace lexmoor
