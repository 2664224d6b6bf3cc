// The dialogs' filter list, default extension, and the types the real dialog shows.
#include "FileFilter.h"
#include "ShellHooks.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace lexmoor;

// Checks the filter list and default extension built from a file kind and a custom mask, then
// shows such a list in a real Qt file dialog. The list is a flat string of label and pattern pairs
// split by bars, with the chosen kind moved to the front. Two tests compare plain strings from
// tables. The last one opens a modal dialog, so a timer started beforehand has to operate it from
// inside and close it.
class FileFilterTest : public QObject {
  Q_OBJECT
 private slots:
  void StartsWithDefaultKind_data();
  void StartsWithDefaultKind();
  void DefaultExtension_data();
  void DefaultExtension();
  void DialogShowsPatternsAndIgnoresLetterCase();
};

// Behind the chosen kind the others keep the order text, documents, all, custom. Kind 1, for
// example, moves Documents ahead of Text Files and changes nothing else.
void FileFilterTest::StartsWithDefaultKind_data() {
  QTest::addColumn<int>("Kind");
  QTest::addColumn<QString>("Mask");
  QTest::addColumn<QString>("Filter");
  QTest::newRow("text") << 0 << "*.*"
                        << "Text Files|*.TXT|Documents|*.DOC|All Files|*.*|Custom Mask|*.*";
  QTest::newRow("documents") << 1 << "*.*"
                             << "Documents|*.DOC|Text Files|*.TXT|All Files|*.*|Custom Mask|*.*";
  QTest::newRow("all") << 2 << "*.*"
                       << "All Files|*.*|Text Files|*.TXT|Documents|*.DOC|Custom Mask|*.*";
  QTest::newRow("custom") << 3 << "*.LOG"
                          << "Custom Mask|*.LOG|Text Files|*.TXT|Documents|*.DOC|All Files|*.*";
  // An empty mask still takes up its place between two bars. Dropping it would shift each later
  // label into a pattern's position.
  QTest::newRow("empty custom") << 3 << ""
                                << "Custom Mask||Text Files|*.TXT|Documents|*.DOC|All Files|*.*";
  QTest::newRow("longest") << 3 << "*.ABCDEFGH"
                           << "Custom Mask|*.ABCDEFGH|Text Files|*.TXT|Documents|*.DOC|All "
                              "Files|*.*";
}

void FileFilterTest::StartsWithDefaultKind() {
  QFETCH(int, Kind);
  QFETCH(QString, Mask);
  QFETCH(QString, Filter);
  QCOMPARE(BuildFileFilter(Kind, Mask), Filter);
  // The list is held to 80 characters. The row with the longest mask, ten characters, comes to 69.
  QVERIFY(BuildFileFilter(Kind, Mask).size() <= 80);
}

void FileFilterTest::DefaultExtension_data() {
  QTest::addColumn<int>("Kind");
  QTest::addColumn<QString>("Mask");
  QTest::addColumn<QString>("Ext");
  QTest::addColumn<QString>("Suffix");
  QTest::newRow("text") << 0 << "*.*"
                        << "txt"
                        << "txt";
  QTest::newRow("documents") << 1 << "*.*"
                             << "doc"
                             << "doc";
  // For all files the mask plays no part: "*.LOG" yields no extension here.
  QTest::newRow("all") << 2 << "*.LOG"
                       << ""
                       << "";
  // "*" is passed on as the extension, but it is no usable file ending, so the dialog suffix is
  // empty.
  QTest::newRow("custom *.*") << 3 << "*.*"
                              << "*"
                              << "";
  QTest::newRow("custom *.LOG") << 3 << "*.LOG"
                                << "LOG"
                                << "LOG";
  // Only the text behind the last dot counts, so "a.b.md" gives "md" and not "b.md".
  QTest::newRow("custom a.b.md") << 3 << "a.b.md"
                                 << "md"
                                 << "md";
  QTest::newRow("custom no dot") << 3 << "README"
                                 << ""
                                 << "";
  // The last dot belongs to the folder "x.d", and the file name "y" has none. Cutting at the dot
  // alone would give "d/y".
  QTest::newRow("dot before dir") << 3 << "x.d/y"
                                  << ""
                                  << "";
}

void FileFilterTest::DefaultExtension() {
  QFETCH(int, Kind);
  QFETCH(QString, Mask);
  QFETCH(QString, Ext);
  QFETCH(QString, Suffix);
  // The leading colons are needed: inside this class the plain name means the test function, which
  // hides the tested one.
  QCOMPARE(::DefaultExtension(Kind, Mask), Ext);
  QCOMPARE(DialogSuffix(Ext), Suffix);
}

// The real open dialog: each type shows its patterns, the custom mask too, and a pattern
// finds files whatever their letter case.
void FileFilterTest::DialogShowsPatternsAndIgnoresLetterCase() {
  QTemporaryDir Dir;
  for (const char* Name : {"notes.txt", "OLD.TXT", "b.MD", "a.log", "x.doc"}) {
    QFile File(Dir.filePath(Name));
    QVERIFY(File.open(QIODevice::WriteOnly));
  }
  QStringList Types;
  QMap<QString, QStringList> Listed;  // by type
  // OpenFile blocks until the dialog ends, so this must be scheduled first. It then runs in the
  // dialog's own event loop, where the dialog is the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY(Dialog);
    Dialog->setDirectory(Dir.path());
    auto* Model = Dialog->findChild<QFileSystemModel*>();
    const QModelIndex Root = Model->index(Dir.path());
    // QFileSystemModel reads a folder in the background, so its rows appear only after the event
    // loop has run for a while.
    QVERIFY(QTest::qWaitFor([&] { return Model->rowCount(Root) > 0; }));
    Types = Dialog->nameFilters();
    for (const QString& Type : Types) {
      Dialog->selectNameFilter(Type);
      QCoreApplication::processEvents();  // the model filters anew on its next turn
      QStringList& Names = Listed[Type];
      for (int Row = 0; Row < Model->rowCount(Root); ++Row)
        Names << Model->index(Row, 0, Root).data().toString();
      Names.sort();
    }
    // Without this the dialog would stay open and OpenFile would never return. Rejecting it is
    // also why the result is empty.
    Dialog->reject();
  });
  ResetHooks();
  QVERIFY(Hooks().OpenFile(nullptr, {BuildFileFilter(3, "*.md;*.Log"), QString(), "md"}).isEmpty());
  // The semicolon between the custom patterns becomes a space, the form Qt name filters use.
  QCOMPARE(Types, QStringList({"Custom Mask (*.md *.Log)", "Text Files (*.TXT)",
                               "Documents (*.DOC)", "All Files (*.*)"}));
  // The patterns were "*.md" and "*.Log", so both hits differ from them in letter case.
  QCOMPARE(Listed[Types[0]], QStringList({"a.log", "b.MD"}));
  // The names were sorted by character code, which puts capitals before small letters.
  QCOMPARE(Listed[Types[1]], QStringList({"OLD.TXT", "notes.txt"}));
  QCOMPARE(Listed[Types[2]], QStringList({"x.doc"}));
  QCOMPARE(Listed[Types[3]].size(), 5);
}

QTEST_MAIN(FileFilterTest)
#include "FileFilterTest.moc"
