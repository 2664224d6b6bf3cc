// The editor's paragraph view, selections and document files.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "TextFileEditor.h"

using namespace lexmoor;

namespace {

// Drives the editor widget through its public calls and compares the results with the bytes on
// disk or the text in its document. Three views of one text are kept apart: the bytes of a file,
// the Qt document in UTF-16, and paragraphs as cp1252 strings whose numbers and columns start at
// 1. Tests of loading and saving put a file in a temporary directory, let the editor work on it
// and read it back. ReadAll gives an empty array for a file it cannot open, so a missing file
// reads like an empty one.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from this helper only: after a failed open the test is marked as failed, but the
// caller goes on. The destructor of f closes the file, so the bytes are written out before the
// caller uses the path.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

class EditorTest : public QObject {
  Q_OBJECT
 private slots:
  void NewEditorIsUnchanged() {
    TTextFileEditor e;
    QVERIFY(!e.TextModified());
    QVERIFY(!e.document()->isUndoAvailable());
  }
  void RoundTripKeepsBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("LF") << QByteArray("one\ntwo\n\nthree\n");
    QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n\r\nthree\r\n");
    // E9 before a space is not valid UTF-8, so the file has to be taken as cp1252. 81 has no
    // character in that code page, yet it must come back unchanged.
    QTest::newRow("cp1252") << QByteArray("caf\xE9 \x80 \x81\x9F\r\n");
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\n");
    QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBFword\r\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one break") << QByteArray("\n");
    // The editor has to remember that the loaded file had no final break, because text that was
    // never loaded gets one when saved, as BackupKeepsPreviousFile expects.
    QTest::newRow("no final break") << QByteArray("one\ntwo");
    QTest::newRow("CR LF, no final break") << QByteArray("one\r\ntwo");
    QTest::newRow("no break at all") << QByteArray("word");
  }
  void RoundTripKeepsBytes() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QString path = dir.filePath("doc.txt");
    WriteAll(path, bytes);
    TTextFileEditor e;
    e.LoadDocument(path);
    QCOMPARE(e.FileName(), path);
    QVERIFY(!e.TextModified());
    e.SetMakeBackup(false);
    e.SaveDocument(path);
    QCOMPARE(ReadAll(path), bytes);
  }

  // Read in turn, as a check does: past the first lines the paragraphs come from one copy
  // of the whole text, which must follow every change.
  void ParagraphsReadInTurnFollowChanges() {
    TTextFileEditor e;
    QStringList lines;
    for (int i = 1; i <= 40; ++i) lines << QStringLiteral("line %1 text").arg(i);
    lines[30] = QString::fromUtf8("x \xF0\x9F\x98\x80 caf\xC3\xA9 y");
    e.setPlainText(lines.join('\n'));
    auto expected = [&](int para) {
      // Paragraph 31 is lines[30]. Its emoji has no cp1252 byte and takes two UTF-16 units, yet it
      // becomes a single question mark.
      return para == 31 ? std::string("x ? caf\xE9 y") : lines[para - 1].toStdString();
    };
    for (int pass = 0; pass < 2; ++pass) {
      for (int para = 1; para <= 40; ++para) QCOMPARE(e.ParagraphText(para), expected(para));
      // In "x ? café y" the c is column 5 and the é column 8, so the end column 9 is exclusive.
      e.SelectRange({31, 5}, {31, 9}, true);  // after the two-unit character
      QCOMPARE(e.textCursor().selectedText(), QString::fromUtf8("caf\xC3\xA9"));
      // Block numbers start at 0, so 19 is paragraph 20. The edit goes straight to the document,
      // past the editor's own methods, and the copied text must still follow it.
      QTextCursor c(e.document()->findBlockByNumber(19));
      c.insertText(QStringLiteral("new "));
      lines[19].prepend(QStringLiteral("new "));
      QCOMPARE(e.ParagraphText(20), expected(20));
      // Paragraph 38 now starts four units later, so offsets from before the insertion would cut
      // it in the wrong place.
      QCOMPARE(e.ParagraphText(38), expected(38));
    }
  }

  void ParagraphsAreCp1252Columns() {
    TTextFileEditor e;
    e.setPlainText(QString::fromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x82\xAC x\n\nlast"));
    QCOMPARE(e.ParagraphCount(), 3);
    QCOMPARE(e.ParagraphText(1), std::string("caf\xE9 ? \x80 x"));
    QCOMPARE(e.ParagraphLength(1), 10);
    QCOMPARE(e.ParagraphLength(2), 0);
    e.SelectRange({1, 9}, {1, 11}, true);  // after the two-unit character
    QCOMPARE(e.textCursor().selectedText(), QStringLiteral(" x"));
    TextPos s, t;
    QVERIFY(e.GetSelectionBounds(s, t));
    QCOMPARE(s.Para, 1);
    QCOMPARE(s.Col, 9);
    QCOMPARE(t.Col, 11);
    e.SelectRange({9, 1}, {9, 99}, false);  // clamped into the text
    QVERIFY(e.GetSelectionBounds(s, t));
    // Paragraph 9 becomes 3, the last one, and column 99 becomes 5, just past the four letters of
    // "last".
    QCOMPARE(s.Para, 3);
    QCOMPARE(t.Col, 5);
    QCOMPARE(e.textCursor().position(), e.textCursor().selectionStart());
    e.MoveCaret(2, 1);
    QVERIFY(!e.GetSelectionBounds(s, t));
    // Reading is stricter than selecting: a paragraph number outside 1 to 3 throws instead of
    // being clamped.
    QVERIFY_THROWS_EXCEPTION(EditorError, e.ParagraphText(0));
    QVERIFY_THROWS_EXCEPTION(EditorError, e.ParagraphLength(4));
  }

  // The checker replaces a word where it found it: the selection does not matter, and text
  // that changed there is left alone.
  void ReplaceAtOnlyWhereTextMatches() {
    TTextFileEditor e;
    e.setPlainText(QString::fromUtf8("one Teh two\n\xF0\x9F\x98\x80 Teh"));
    e.MoveCaret(1, 1);
    QVERIFY(!e.ReplaceAt({1, 5}, "teh", "x"));  // letter case differs
    // The "two" at column 9 ends the paragraph, so the longer text cannot match there.
    QVERIFY(!e.ReplaceAt({1, 9}, "two three", "x"));
    QVERIFY(!e.ReplaceAt({3, 1}, "one", "x"));
    // A place outside the text gives false here, not an exception as in ParagraphText.
    QVERIFY(!e.ReplaceAt({1, 0}, "one", "x"));
    QVERIFY(!e.TextModified());
    QVERIFY(e.ReplaceAt({1, 5}, "Teh", "the\xE9"));
    QCOMPARE(e.ParagraphText(1), std::string("one the\xE9 two"));  // cache follows the edit
    QVERIFY(e.ReplaceAt({2, 3}, "Teh", "The"));  // columns count characters, not UTF-16 units
    QCOMPARE(e.toPlainText(), QString::fromUtf8("one the\xC3\xA9 two\n\xF0\x9F\x98\x80 The"));
    QVERIFY(e.TextModified());
  }

  void WrapsAtWrapColumn() {
    TTextFileEditor e;
    e.resize(900, 300);
    e.show();
    QCOMPARE(e.WrapColumn(), 80);
    e.SetWrapColumn(20);
    e.SetWrapColumn(0);  // ignored
    QCOMPARE(e.WrapColumn(), 20);
    e.setPlainText("aaaa bbbb cccc dddd eeee ffff gggg hhhh");
    QCoreApplication::processEvents();
    QTextLayout* layout = e.document()->firstBlock().layout();
    QVERIFY(layout->lineCount() >= 2);
    QCOMPARE(layout->lineAt(0).textLength(), 20);  // "aaaa bbbb cccc dddd "
    // Follows the width of the window, not the wrap column, which is 20 by now.
    QVERIFY(e.VisibleColumns() > 80);
  }

  void BackupKeepsPreviousFile() {
    QTemporaryDir dir;
    QString path = dir.filePath("doc.txt");
    WriteAll(path, "first\r\n");
    WriteAll(dir.filePath("doc.BAK"), "older\r\n");
    TTextFileEditor e;
    e.setPlainText("second");
    e.SaveDocument(path);
    // Text that was not loaded is saved with LF and a final break, though the file it replaces
    // used CR LF.
    QCOMPARE(ReadAll(path), QByteArray("second\n"));
    QCOMPARE(ReadAll(dir.filePath("doc.BAK")), QByteArray("first\r\n"));
    QString bak = dir.filePath("keep.bak");
    WriteAll(bak, "old\r\n");
    e.SaveDocument(bak);  // a .BAK target has no backup of its own
    QCOMPARE(ReadAll(bak), QByteArray("second\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
  }

  void FailedSaveLeavesOldFile() {
    QTemporaryDir dir;
    QString path = dir.filePath("doc.txt");
    WriteAll(path, "old\r\n");
    QVERIFY(QDir(dir.path()).mkpath("doc.BAK/inside"));  // the backup cannot be made
    TTextFileEditor e;
    e.setPlainText("new");
    // setPlainText leaves the document unmodified, so the flag is set by hand to see that a failed
    // save does not clear it.
    e.SetTextModified(true);
    try {
      e.SaveDocument(path);
      QFAIL("no error");
    } catch (const EditorError& error) {
      QVERIFY(QString(error.what()).contains("doc.BAK"));
    }
    QCOMPARE(ReadAll(path), QByteArray("old\r\n"));
    QVERIFY(e.TextModified());
    // QDir::Files leaves out the doc.BAK directory, so the old file must be the only entry and no
    // temporary file may remain.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.txt"});
  }

  void SaveIntoReadOnlyDirectoryFails() {
    QTemporaryDir dir;
    QString path = dir.filePath("doc.txt");
    WriteAll(path, "old\n");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Some users, such as root, are not held back by permission bits. If this file can be created,
    // the save could succeed too, so the test is skipped.
    QFile probe(dir.filePath("probe"));
    if (probe.open(QIODevice::WriteOnly)) {
      QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      QSKIP("this user may write into read-only directories");
    }
    TTextFileEditor e;
    e.setPlainText("new");
    e.SetMakeBackup(false);
    QVERIFY_THROWS_EXCEPTION(EditorError, e.SaveDocument(path));
    QCOMPARE(ReadAll(path), QByteArray("old\n"));
    // Write permission is given back so that QTemporaryDir can delete its contents.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  void LoadFailureKeepsDocument() {
    QTemporaryDir dir;
    TTextFileEditor e;
    e.setPlainText("kept");
    e.SetFileName("NONAME.TXT");
    QVERIFY_THROWS_EXCEPTION(EditorError, e.LoadDocument(dir.filePath("missing.txt")));
    QCOMPARE(e.toPlainText(), QStringLiteral("kept"));
    QCOMPARE(e.FileName(), QStringLiteral("NONAME.TXT"));
  }

  void ClearedDocumentIsNewUtf8Lf() {
    QTemporaryDir dir;
    QString path = dir.filePath("doc.txt");
    WriteAll(path, "caf\xE9\n");  // cp1252, LF
    TTextFileEditor e;
    e.LoadDocument(path);
    // Clearing must also drop the encoding of the loaded file: if cp1252 were kept, é would be
    // saved as the one byte E9 instead of C3 A9.
    e.ClearText();
    e.insertPlainText(QString::fromUtf8("caf\xC3\xA9\nx"));
    e.SetMakeBackup(false);
    e.SaveDocument(path);
    QCOMPARE(ReadAll(path), QByteArray("caf\xC3\xA9\nx\n"));
  }

  // Shown as text and saved, a binary file would be ruined: refused, the document kept.
  void BinaryFileRefused() {
    QTemporaryDir dir;
    QString path = dir.filePath("picture.png");
    // The length is given because the data holds zero bytes, where a plain C string would end: 8 +
    // 4 + 4 = 16.
    WriteAll(path, QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    TTextFileEditor e;
    e.setPlainText("kept");
    try {
      e.LoadDocument(path);
      QFAIL("a binary file was opened");
    } catch (const EditorError& error) {
      QVERIFY2(QString::fromUtf8(error.what()).contains("not a plain text file"), error.what());
    }
    QCOMPARE(e.toPlainText(), QStringLiteral("kept"));
  }
};

QTEST_MAIN(EditorTest)
#include "EditorTest.moc"
