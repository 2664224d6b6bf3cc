#include "TerminalScreen.h"

#include <curses.h>

#include <climits>
#include <clocale>
#include <cwchar>

namespace lexmoor {

namespace {

constexpr const char* kKeys[] = {
    "0-9 replace   r replace with...   R replace every one with...",
    "Space ignore   A ignore every one   I/a add   U/l add in lower case",
    "s skip the rest of this file   x save and quit   q quit without saving",
};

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
    out += w == L'\t' ? L' ' : w;
    p += n;
  }
  return out;
}

std::string Narrow(const std::wstring& wide) {
  std::string out;
  std::mbstate_t state{};
  char buffer[MB_LEN_MAX];
  for (wchar_t w : wide) {
    size_t n = std::wcrtomb(buffer, w, &state);
    if (n != static_cast<size_t>(-1)) out.append(buffer, n);
  }
  return out;
}

// One line of the text, cut to the width around the word when it is too long.
void DrawLine(int row, const std::wstring& line, int width, size_t from, size_t length, bool mark) {
  size_t start = 0;
  if (mark && from + length + 10 > static_cast<size_t>(width))
    start = from + length + 10 - static_cast<size_t>(width);
  move(row, 0);
  for (size_t k = start; k < line.size() && k - start < static_cast<size_t>(width); ++k) {
    bool inWord = mark && k >= from && k < from + length;
    if (inWord) attron(A_REVERSE | A_BOLD);
    cchar_t c;
    wchar_t text[2] = {line[k], 0};
    setcchar(&c, text, 0, 0, nullptr);
    add_wch(&c);
    if (inWord) attroff(A_REVERSE | A_BOLD);
  }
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
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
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

bool TerminalScreen::Prompt(const std::string& question, const std::string& initial,
                            std::string& answer) {
  std::wstring text = Wide(initial);
  std::wstring asked = Wide(question);
  for (;;) {
    int row = LINES - 4;
    move(row, 0);
    clrtoeol();
    mvaddnwstr(row, 1, (asked + text).c_str(), COLS - 2);
    refresh();
    wint_t c;
    int kind = get_wch(&c);
    if (kind == ERR) continue;
    if (kind == KEY_CODE_YES) {
      if (c == KEY_BACKSPACE && !text.empty()) text.pop_back();
      if (c == KEY_ENTER) break;
      continue;
    }
    if (c == 27) return false;
    if (c == L'\n' || c == L'\r') break;
    if ((c == 127 || c == 8) && !text.empty()) {
      text.pop_back();
    } else if (c >= 32 && c != 127) {
      text += static_cast<wchar_t>(c);
    }
  }
  answer = Narrow(text);
  return true;
}

}  // namespace lexmoor
