// Times a whole-document check in which every word is known, and the opening of the document.
// Usage: check_bench [DIR]  (the generated dictionary and documents stay in DIR when given)
//        check_bench --main DCT FILE...  (those documents against that dictionary, with an
//        empty user dictionary beside FILE; window_check.sh runs it so)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchVocabulary.h"
#include "MainDictFixture.h"
#include "Orphck32.h"
#include "ScriptedPrompter.h"
#include "Sugdlg32.h"
#include "TextFileEditor.h"
#include "lexmoor/Dictionary.h"

using namespace lexmoor;

namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Words of the vocabulary, WordsPerLine to a line (0: one single paragraph).
QByteArray MakeDocument(const std::vector<std::string>& Words, qint64 Bytes, int WordsPerLine) {
  QByteArray doc;
  uint32_t x = 777;
  for (int n = 1; doc.size() < Bytes; ++n) {
    x = x * 1103515245u + 12345u;
    doc += Words[(x >> 8) % Words.size()].c_str();
    doc += (WordsPerLine > 0 && n % WordsPerLine == 0) ? "\r\n" : (n % 7 == 0 ? ". " : " ");
  }
  return doc;
}

void TimeCheck(const char* Name, const QString& Path, const QString& Dict, const QString& User) {
  TTextFileEditor editor;
  editor.resize(800, 600);
  editor.show();
  QElapsedTimer t;
  t.start();
  editor.LoadDocument(Path);
  QCoreApplication::processEvents();
  qint64 openMs = t.elapsed();

  ScriptedPrompter prompts;
  TZizaSpell spell(nullptr, prompts);
  spell.SetDictionaryMain(Dict);
  spell.SetDictionaryUser(User);
  QString message;
  // An unknown word would wait for a decision: the check is then cancelled and says so.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (spell.Dialog()->isVisible()) {
      message = QStringLiteral("cancelled at an unknown word");
      spell.Cancel();
    }
  });
  watch.start(50);
  t.restart();
  spell.CheckZiza(&editor);
  qint64 checkMs = t.elapsed();
  watch.stop();
  if (!prompts.Messages.isEmpty()) message = prompts.Messages.last().Text;
  long words = 0;
  QFile f(Path);
  f.open(QIODevice::ReadOnly);
  QByteArray bytes = f.readAll();
  bool inWord = false;
  for (char c : bytes) {
    bool letter = IsAsciiLetter(c);
    words += letter && !inWord;
    inWord = letter || (inWord && c == '\'');
  }
  // The same look-ups without the editor and the event loop, for comparison.
  EngineHandle engine;
  OpenMainDict(engine, QFile::encodeName(Dict).toStdString());
  t.restart();
  long unknown = 0;
  std::string word;
  for (char c : bytes) {
    if (IsAsciiLetter(c) || (!word.empty() && c == '\'')) {
      word += c;
    } else if (!word.empty()) {
      unknown += !LookupWord(engine, word);
      word.clear();
    }
  }
  qint64 lookupMs = t.elapsed();
  std::printf(
      "%-18s %6.2f MB  %8ld words  open %5lld ms  CheckZiza %6lld ms  %6.0f ns/word  (%s); "
      "look-ups alone %lld ms, %ld unknown\n",
      Name, bytes.size() / 1048576.0, words, openMs, checkMs, words ? checkMs * 1e6 / words : 0.0,
      qPrintable(message), lookupMs, unknown);
}

}  // namespace

// check_bench --main DCT FILE...
int TimeFiles(const QStringList& Args) {
  if (Args.size() < 4) return 2;
  QString dict = QFileInfo(Args[2]).absoluteFilePath();
  for (qsizetype i = 3; i < Args.size(); ++i)
    TimeCheck("document", Args[i], dict, QFileInfo(Args[i]).dir().filePath("CUSTOM.DCT"));
  return 0;
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments();
  if (args.size() > 1 && args[1] == QStringLiteral("--main")) return TimeFiles(args);
  QTemporaryDir temp;
  QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
  QDir().mkpath(dir);
  std::vector<std::string> words = MakeVocabulary(5000);
  QString dict = QDir(dir).filePath("bench.dct");
  if (!WriteBuiltDict(dict.toStdString(), words)) return 1;

  struct Case {
    const char* Name;
    const char* File;
    qint64 Bytes;
    int WordsPerLine;
  } cases[] = {{"lines 5 MB", "lines.txt", 5 << 20, 12},
               {"one paragraph 1MB", "paragraph.txt", 1 << 20, 0}};
  for (const Case& c : cases) {
    QString path = QDir(dir).filePath(c.File);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return 1;
    out.write(MakeDocument(words, c.Bytes, c.WordsPerLine));
    out.close();
    TimeCheck(c.Name, path, dict, QDir(dir).filePath("CUSTOM.DCT"));
  }
  return 0;
}
