/*
 * Turns terminal key codes into editing steps and applies them to a line of UTF-8 text.
 * KeyOfTerminal sorts a code into a LineKey; ApplyLineKey changes the text and cursor by it and
 * tells whether editing goes on. The cursor is a byte offset, so moves and deletions step over
 * continuation bytes to keep it at the start of a character.
 */
#include "LineEditor.h"

#include <curses.h>
#include <unicode/utf8.h>

namespace lexmoor {

namespace {

// Ctrl with a letter sends the letter's place in the alphabet, so 'H' gives 8. Takes capitals
// only; constexpr lets it serve as a case label.
constexpr unsigned Control(char letter) {
  return static_cast<unsigned>(letter - 'A' + 1);
}

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// In "aé" (bytes 61 C3 A9), going back from 3 passes A9 and stops at 1, where é starts.
size_t PreviousStart(const std::string& text, size_t at) {
  if (at == 0) return 0;
  do --at;
  while (at > 0 && IsContinuation(text[at]));
  return at;
}

size_t NextStart(const std::string& text, size_t at) {
  if (at >= text.size()) return text.size();
  do ++at;
  while (at < text.size() && IsContinuation(text[at]));
  return at;
}

std::string Utf8(char32_t u) {
  char bytes[U8_MAX_LENGTH];
  size_t length = 0;
  // The macro does not check its input: IsPrintable has already kept out surrogates and codes past
  // 10FFFF.
  U8_APPEND_UNSAFE(bytes, length, u);
  return std::string(bytes, length);
}

// Controls (C0, DEL, C1), surrogates and what lies beyond Unicode never enter the text.
bool IsPrintable(unsigned code) {
  return code >= 0x20 && !(code >= 0x7F && code < 0xA0) && !(code >= 0xD800 && code < 0xE000) &&
         code <= 0x10FFFF;
}

LineKey FunctionKey(unsigned code) {
  switch (code) {
    case KEY_BACKSPACE:
      return {LineKey::Backspace};
    case KEY_DC:
      return {LineKey::Delete};
    case KEY_LEFT:
      return {LineKey::Left};
    case KEY_RIGHT:
      return {LineKey::Right};
    case KEY_HOME:
      return {LineKey::Home};
    case KEY_END:
      return {LineKey::End};
    case KEY_ENTER:
      return {LineKey::Accept};
    default:
      return {};
  }
}

}  // namespace

LineKey KeyOfTerminal(bool function, unsigned code) {
  // Must come first, as the two ranges overlap: KEY_LEFT in ncurses is 260, which as a character
  // is Ą.
  if (function) return FunctionKey(code);
  if (IsPrintable(code)) return {LineKey::Insert, static_cast<char32_t>(code)};
  switch (code) {
    case 0x7F:
    case Control('H'):
      return {LineKey::Backspace};
    case Control('A'):
      return {LineKey::Home};
    case Control('E'):
      return {LineKey::End};
    case Control('U'):
      return {LineKey::Clear};
    case '\n':
    case '\r':
      return {LineKey::Accept};
    case 0x1B:
    case Control('C'):
    case Control('G'):
      return {LineKey::Cancel};
    default:
      return {};
  }
}

LineOutcome ApplyLineKey(LineState& line, LineKey key) {
  std::string& text = line.Text;
  size_t& at = line.Cursor;
  switch (key.What) {
    case LineKey::Insert: {
      std::string typed = Utf8(key.Character);
      text.insert(at, typed);
      at += typed.size();
      break;
    }
    case LineKey::Backspace: {
      size_t from = PreviousStart(text, at);
      // At the start of the line from equals at, so nothing is erased.
      text.erase(from, at - from);
      at = from;
      break;
    }
    case LineKey::Delete:
      text.erase(at, NextStart(text, at) - at);
      break;
    case LineKey::Left:
      at = PreviousStart(text, at);
      break;
    case LineKey::Right:
      at = NextStart(text, at);
      break;
    case LineKey::Home:
      at = 0;
      break;
    case LineKey::End:
      at = text.size();
      break;
    case LineKey::Clear:
      text.clear();
      at = 0;
      break;
    case LineKey::Accept:
      // The text stays as it is, on cancel too; the caller goes by the outcome.
      return LineOutcome::Accepted;
    case LineKey::Cancel:
      return LineOutcome::Cancelled;
    case LineKey::Nothing:
      break;
  }
  return LineOutcome::Editing;
}

}  // namespace lexmoor
