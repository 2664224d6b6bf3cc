#include "TerminalScreen.h"

#include <curses.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cwchar>

#include "Columns.h"
#include "LineEditor.h"
#include "lexmoor/FileReplace.h"

namespace lexmoor {

namespace {

constexpr const char* kKeys[] = {
    "0-9 replace   r replace with...   R replace every one with...",
    "Space ignore   A ignore every one   I/a add   U/l add in lower case",
    "s skip the rest of this file   x save and quit   q quit without saving",
};

constexpr size_t kTabStop = 8;

std::wstring Wide(const std::string& utf8) {
  std::mbstate_t state{};
  std::wstring out;
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end) {
    wchar_t w;
    size_t n = std::mbrtowc(&w, p, static_cast<size_t>(end - p), &state);
    if (n == 0 || n > static_cast<size_t>(end - p)) {
      w = L'?';
      n = 1;
      state = {};
    }
    out += w;
    p += n;
  }
  return out;
}

bool IsControl(wchar_t w) {
  return w < 0x20 || (w >= 0x7F && w < 0xA0);
}

// The screen column where each character of LINE starts, and one past the last: a tab runs
// to the next multiple of eight, a wide character takes two.
std::vector<size_t> ScreenColumns(const std::wstring& line) {
  std::vector<size_t> columns{0};
  for (wchar_t w : line) {
    size_t at = columns.back();
    if (w == L'\t')
      columns.push_back(at + kTabStop - at % kTabStop);
    else
      columns.push_back(at + (IsControl(w) ? 1 : DisplayWidth(static_cast<char32_t>(w))));
  }
  return columns;
}

void AddCell(wchar_t w) {
  cchar_t cell;
  wchar_t text[2] = {w, 0};
  setcchar(&cell, text, 0, 0, nullptr);
  add_wch(&cell);
}

// Draws the characters of LINE whose columns lie in [start, start + width) from screen column
// x on; characters [markFrom, markTo) highlighted. A tab shows as blanks, a control as '?'; a
// combining mark joins the character drawn before it.
void DrawCells(int row, int x, const std::wstring& line, size_t start, size_t width,
               size_t markFrom = 0, size_t markTo = 0) {
  std::vector<size_t> columns = ScreenColumns(line);
  bool drawn = false;  // the character before was drawn
  for (size_t k = 0; k < line.size(); ++k) {
    size_t at = columns[k], cells = columns[k + 1] - at;
    if (at < start || (cells == 0 && !drawn)) continue;
    if (at + cells - start > width) break;
    bool inWord = k >= markFrom && k < markTo;
    if (inWord) attron(A_REVERSE | A_BOLD);
    if (cells > 0) move(row, x + static_cast<int>(at - start));
    if (line[k] == L'\t')
      for (size_t n = 0; n < cells; ++n) AddCell(L' ');
    else
      AddCell(IsControl(line[k]) ? L'?' : line[k]);
    if (inWord) attroff(A_REVERSE | A_BOLD);
    drawn = true;
  }
}

// One line of the text, scrolled when the word would stand too far right.
void DrawLine(int row, const std::wstring& line, int width, size_t from, size_t length, bool mark) {
  size_t start = 0;
  if (mark) {
    size_t wordEnd = ScreenColumns(line)[std::min(from + length, line.size())];
    if (wordEnd + 10 > static_cast<size_t>(width))
      start = wordEnd + 10 - static_cast<size_t>(width);
  }
  DrawCells(row, 0, line, start, static_cast<size_t>(width), mark ? from : 0,
            mark ? from + length : 0);
}

}  // namespace

TerminalScreen::~TerminalScreen() {
  if (!screen_) return;
  endwin();
  delscreen(static_cast<SCREEN*>(screen_));
  std::fclose(in_);
  std::fclose(out_);
}

bool TerminalScreen::Open(std::string& error) {
  std::setlocale(LC_ALL, "");
  in_ = std::fopen("/dev/tty", "r");
  out_ = std::fopen("/dev/tty", "w");
  if (in_ && out_) screen_ = newterm(nullptr, out_, in_);
  if (!screen_) {
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    in_ = out_ = nullptr;
    error = "needs a terminal";
    return false;
  }
  set_term(static_cast<SCREEN*>(screen_));
  // After newterm, whose handlers (which restore the terminal) then run after ours.
  RemoveTempFilesOnSignals();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  // Escape cancels a typed line: a tenth of a second tells it from the start of an arrow key
  // (curses waits a whole second), unless the user chose the wait.
  if (!std::getenv("ESCDELAY")) set_escdelay(100);
  return true;
}

void TerminalScreen::Draw(const CheckedFile& file, const WordAt& word,
                          const std::vector<std::string>& suggestions, const std::string& note) {
  erase();
  int height = LINES, width = COLS;
  attron(A_REVERSE);
  mvhline(0, 0, ' ', width);
  std::wstring title =
      Wide(word.Text) + L"    " + Wide(file.Path()) + L"  line " + std::to_wstring(word.Line + 1);
  mvaddnwstr(0, 1, title.c_str(), width - 2);
  attroff(A_REVERSE);
  const auto& lines = file.Lines();
  int row = 2;
  for (size_t k = word.Line > 0 ? word.Line - 1 : 0; k <= word.Line + 1 && k < lines.size(); ++k)
    DrawLine(row++, Wide(lines[k]), width, word.Column, word.Length, k == word.Line);
  ++row;
  int half = width / 2;
  for (size_t i = 0; i < suggestions.size() && i < 10; ++i) {
    int r = row + static_cast<int>(i % 5), c = i < 5 ? 1 : half;
    if (r >= height - 4) continue;
    std::wstring item = std::to_wstring(i) + L") " + Wide(suggestions[i]);
    mvaddnwstr(r, c, item.c_str(), half - 2);
  }
  if (suggestions.empty()) mvaddstr(row, 1, "(no suggestions)");
  if (!note.empty()) mvaddnwstr(height - 5, 1, Wide(note).c_str(), width - 2);
  for (int k = 0; k < 3; ++k) mvaddnstr(height - 3 + k, 1, kKeys[k], width - 2);
  move(2 + (word.Line > 0 ? 1 : 0), 0);
  refresh();
}

int TerminalScreen::Ask(const CheckedFile& file, const WordAt& word,
                        const std::vector<std::string>& suggestions, const std::string& note) {
  for (;;) {
    Draw(file, word, suggestions, note);
    int key = getch();
    if (key != KEY_RESIZE && key != 12 /* Ctrl-L */ && key != ERR) return key;
  }
}

bool TerminalScreen::Prompt(const std::string& question, std::string& answer) {
  LineEditor editor;
  std::wstring asked = Wide(question);
  raw();  // Ctrl-C cancels the line rather than ending the program
  LineOutcome outcome = LineOutcome::Editing;
  while (outcome == LineOutcome::Editing) {
    int row = LINES - 4;
    size_t room = static_cast<size_t>(std::max(COLS - 3, 1));
    size_t askedWidth = std::min(ScreenColumns(asked).back(), room / 2);
    std::wstring text = Wide(editor.Text());
    size_t cursor = ScreenColumns(Wide(editor.Text().substr(0, editor.Cursor()))).back();
    size_t fits = room - askedWidth;
    size_t start = cursor >= fits ? cursor - fits + 1 : 0;
    move(row, 0);
    clrtoeol();
    DrawCells(row, 1, asked, 0, askedWidth);
    DrawCells(row, 1 + static_cast<int>(askedWidth), text, start, fits);
    move(row, 1 + static_cast<int>(askedWidth + cursor - start));
    refresh();
    wint_t c;
    int kind = get_wch(&c);
    if (kind != ERR) outcome = editor.Press(kind == KEY_CODE_YES, static_cast<unsigned>(c));
  }
  cbreak();
  answer = editor.Text();
  return outcome == LineOutcome::Accepted;
}

bool TerminalScreen::Confirm(const std::string& question) {
  int row = LINES - 4;
  move(row, 0);
  clrtoeol();
  mvaddnwstr(row, 1, Wide(question).c_str(), COLS - 2);
  refresh();
  int key;
  while ((key = getch()) == ERR || key == KEY_RESIZE) {
  }
  return key == 'y' || key == 'Y';
}

}  // namespace lexmoor
