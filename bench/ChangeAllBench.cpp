// Times Change All over a large document against a check of the same text with nothing to
// change, wall and CPU time, and the one Undo that takes the Change All back.
// Usage: change_all_bench [MB] [OCCURRENCES]   (default 20 MB, 20000)
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "BenchVocabulary.h"
#include "MainDictFixture.h"
#include "Orphck32.h"
#include "ScriptedPrompter.h"
#include "Sugdlg32.h"
#include "TextFileEditor.h"

using namespace lexmoor;

namespace {

// Lines of twelve vocabulary words, Occurrences of them Word in three letter cases.
QString MakeDocument(const std::vector<std::string>& Words, qint64 Bytes, int Occurrences,
                     const QString& Word) {
  QString doc;
  doc.reserve(Bytes + 64);
  uint32_t x = 777;
  // Word lengths run from 3 to 10 letters plus a separator, so about 8 characters a word: 20 MB
  // gives 2,621,440 words, and with 20,000 occurrences every 131st is Word.
  qint64 wordsAbout = Bytes / 8;
  // At least 1, so that the remainder below stays defined when more occurrences are asked for than
  // words estimated.
  qint64 every = std::max<qint64>(1, wordsAbout / Occurrences);
  const QString cases[] = {Word, Word.left(1).toUpper() + Word.mid(1), Word.toUpper()};
  int placed = 0;
  // Both conditions must be met, so the text grows past Bytes when the occurrences are not all
  // placed by then.
  for (qint64 n = 1; doc.size() < Bytes || placed < Occurrences; ++n) {
    // The fixed seed makes two calls pick the same filler words; with a Word of equal length the
    // texts differ in nothing else.
    x = x * 1103515245u + 12345u;
    if (n % every == 0 && placed < Occurrences)
      doc += cases[placed++ % 3];
    else
      doc += QString::fromStdString(Words[(x >> 8) % Words.size()]);
    doc += n % 12 == 0 ? QStringLiteral("\n") : QStringLiteral(" ");
  }
  return doc;
}

struct Timing {
  double WallS = 0, CpuS = 0;
};

template <typename F>
Timing Time(F&& Run) {
  // Wall time counts whole milliseconds; the CPU time is that of the whole process.
  QElapsedTimer wall;
  std::clock_t cpu = std::clock();
  wall.start();
  Run();
  return {wall.elapsed() / 1000.0, double(std::clock() - cpu) / CLOCKS_PER_SEC};
}

// A whole-document check of Text; Change All to "receive" at every ask.
Timing TimeCheck(const QString& Text, const QString& Dict, const QString& User, QString& Message,
                 TTextFileEditor& Editor) {
  Editor.setPlainText(Text);
  ScriptedPrompter prompts;
  TZizaSpell spell(nullptr, prompts);
  spell.SetDictionaryMain(Dict);
  spell.SetDictionaryUser(User);
  QTimer answer;
  // CheckZiza returns only when the check is over, so the answer has to come from a timer that
  // fires while the check pumps messages.
  QObject::connect(&answer, &QTimer::timeout, [&] {
    TSugDialog* d = spell.Dialog();
    // The button is enabled only while the check waits for a decision; a non-zero ResultCode is
    // one already given but not yet picked up.
    if (!d->isVisible() || !d->BtnChangeAll->isEnabled() || d->ResultCode != 0) return;
    // The first occurrence is in small letters, and so is the replacement; the check itself
    // carries it over to "Recieve" and "RECIEVE".
    d->WordEdit->setText(QStringLiteral("receive"));
    d->BtnChangeAll->click();
  });
  answer.start(1);
  Timing t = Time([&] { spell.CheckZiza(&Editor); });
  Message = prompts.Messages.isEmpty() ? QString() : prompts.Messages.last().Text;
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const qint64 mb = argc > 1 ? std::atoll(argv[1]) : 20;
  const int occurrences = argc > 2 ? std::atoi(argv[2]) : 20000;
  QTemporaryDir dir;
  std::vector<std::string> words = MakeVocabulary(5000);
  std::vector<std::string> known = words;
  // Only the dictionary gets "receive"; "recieve" stays out of it, so that the check stops there.
  known.push_back("receive");
  const QString dict = dir.filePath("bench.dct");
  if (!WriteBuiltDict(dict.toStdString(), known)) return 1;
  const QString user = dir.filePath("CUSTOM.DCT");

  TTextFileEditor editor;
  editor.resize(800, 600);
  editor.show();
  QString message;
  const QString plain = MakeDocument(words, mb << 20, occurrences, QStringLiteral("receive"));
  Timing scan = TimeCheck(plain, dict, user, message, editor);
  std::printf("scan, nothing to change   %6.2f MB  wall %6.3f s  cpu %6.3f s  (%s)\n",
              plain.size() / 1048576.0, scan.WallS, scan.CpuS, qPrintable(message));

  const QString wrong = MakeDocument(words, mb << 20, occurrences, QStringLiteral("recieve"));
  Timing change = TimeCheck(wrong, dict, user, message, editor);
  // Compared before the Undo below, which brings the misspelled text back.
  const bool allChanged = editor.toPlainText() == plain;
  std::printf(
      "Change All of %5d words  %6.2f MB  wall %6.3f s  cpu %6.3f s  (%.2fx the scan's wall, "
      "%.2fx its cpu; %s)\n",
      occurrences, wrong.size() / 1048576.0, change.WallS, change.CpuS, change.WallS / scan.WallS,
      change.CpuS / scan.CpuS, allChanged ? "all changed" : "NOT ALL CHANGED");
  Timing undo = Time([&] { editor.undo(); });
  std::printf("one Undo                            wall %6.3f s  cpu %6.3f s  (%s)\n", undo.WallS,
              undo.CpuS, editor.toPlainText() == wrong ? "text as before" : "TEXT DIFFERS");
  // A text that differs after the Undo is only printed; the exit code reflects the Change All
  // alone.
  return allChanged ? 0 : 1;
}
