// The replacement line of lxm -c, driven by key sequences as curses hands them over.
#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineEditor.h"

using namespace lexmoor;

namespace {

// A key as get_wch returns it: a character, or a KEY_* code.
struct Key {
  // True when Code is a KEY_* constant, false when it is a character. The flag is needed because
  // the two ranges overlap: in ncurses KEY_LEFT is 260, which is also the letter U+0104.
  bool Function;
  unsigned Code;
};
constexpr Key K(unsigned code) {
  return {true, code};
}
constexpr Key C(char32_t character) {
  return {false, static_cast<unsigned>(character)};
}
// Takes a capital letter and gives the control character a terminal sends for it: 'H' is 8th in
// the alphabet, so Ctrl('H') is 8, the backspace character.
constexpr Key Ctrl(char letter) {
  return C(static_cast<char32_t>(letter - 'A' + 1));
}
const Key kEnter = C('\n'), kEscape = C(0x1B);

// One key for each code point, not each byte, as get_wch delivers them: é is a single key here
// though it takes two bytes in the edited line.
std::vector<Key> Typed(const std::u32string& text) {
  std::vector<Key> keys;
  for (char32_t c : text) keys.push_back(C(c));
  return keys;
}

// The keys go in as one sequence; outcome, text and cursor are the state after the last of them. A
// cancelled edit still keeps its text.
struct EditCase {
  const char* name;
  std::vector<std::vector<Key>> keys;  // pieces, joined
  LineOutcome outcome;
  std::string text;
  size_t cursor;  // bytes
};

// Cursor values count UTF-8 bytes, though the keys move by characters. In "ax東yb" the cursor after
// y is at 1 + 1 + 3 + 1 = 6.
const EditCase kCases[] = {
    {"starts empty: typing is the whole answer",
     {Typed(U"spelling"), {kEnter}},
     LineOutcome::Accepted,
     "spelling",
     8},
    {"backspace takes a whole character",
     {Typed(U"naïé"), {K(KEY_BACKSPACE), C(0x7F)}},
     LineOutcome::Editing,
     "na",
     2},
    {"ctrl-h is backspace too", {Typed(U"ab€"), {Ctrl('H')}}, LineOutcome::Editing, "ab", 2},
    {"backspace at the start does nothing",
     {Typed(U"ab"), {K(KEY_HOME), K(KEY_BACKSPACE)}},
     LineOutcome::Editing,
     "ab",
     0},
    {"left and right step over characters",
     {Typed(U"a東b"), {K(KEY_LEFT), K(KEY_LEFT), C('x'), K(KEY_RIGHT), C('y')}},
     LineOutcome::Editing,
     "ax東yb",
     6},
    {"arrows stop at the ends",
     {Typed(U"ab"), {K(KEY_RIGHT), K(KEY_LEFT), K(KEY_LEFT), K(KEY_LEFT), C('>')}},
     LineOutcome::Editing,
     ">ab",
     1},
    {"home and end",
     {Typed(U"mid"), {K(KEY_HOME), C('['), K(KEY_END), C(']')}},
     LineOutcome::Editing,
     "[mid]",
     5},
    {"ctrl-a and ctrl-e",
     {Typed(U"mid"), {Ctrl('A'), C('<'), Ctrl('E'), C('>')}},
     LineOutcome::Editing,
     "<mid>",
     5},
    {"delete takes the character under the cursor",
     {Typed(U"çab"), {K(KEY_HOME), K(KEY_DC), K(KEY_END), K(KEY_DC)}},
     LineOutcome::Editing,
     "ab",
     2},
    {"ctrl-u clears, typing goes on",
     {Typed(U"wrong"), {K(KEY_LEFT), Ctrl('U')}, Typed(U"ok")},
     LineOutcome::Editing,
     "ok",
     2},
    {"controls, DEL and C1 never enter the text",
     {{C('a'), C('\t'), C(0x02), C(0x85), C(0x9B), Ctrl('Z'), K(KEY_F(1)), C('b')}},
     LineOutcome::Editing,
     "ab",
     2},
    {"a character beyond the basic plane",
     {Typed(U"x😀"), {kEnter}},
     LineOutcome::Accepted,
     "x\xF0\x9F\x98\x80",
     5},
    {"carriage return accepts", {{C('a'), C('\r')}}, LineOutcome::Accepted, "a", 1},
    {"keypad enter", {{C('a'), K(KEY_ENTER)}}, LineOutcome::Accepted, "a", 1},
    {"escape cancels", {Typed(U"abc"), {kEscape}}, LineOutcome::Cancelled, "abc", 3},
    {"ctrl-c cancels", {Typed(U"abc"), {Ctrl('C')}}, LineOutcome::Cancelled, "abc", 3},
    {"ctrl-g cancels", {{Ctrl('G')}}, LineOutcome::Cancelled, "", 0},
};

// Adds nothing of its own; it gives TEST_P and the instantiation below a suite to share.
class LineEditing : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditing, KeysGiveTheLine) {
  const EditCase& c = GetParam();
  LineEditor editor;
  LineOutcome outcome = LineOutcome::Editing;
  for (const auto& piece : c.keys)
    for (Key key : piece) {
      // Only the last key of a case may accept or cancel. An outcome that comes too early stops
      // the test here, before a further key could hide it.
      ASSERT_EQ(outcome, LineOutcome::Editing) << "a key after the edit ended";
      outcome = editor.Press(key.Function, key.Code);
    }
  EXPECT_EQ(outcome, c.outcome);
  EXPECT_EQ(editor.Text(), c.text);
  EXPECT_EQ(editor.Cursor(), c.cursor);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEditing, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n = info.param.name;
  // Test names may hold only letters, digits and underscores, so the other characters are
  // replaced. Two case names that differ just in such characters would collide.
  for (char& c : n)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

}  // namespace
