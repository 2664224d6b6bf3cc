// The dialogs' filter list, default extension and letter-case-free patterns.
#include "FileFilter.h"

#include <QRegularExpression>
#include <QtTest>

using namespace lexmoor;

class FileFilterTest : public QObject {
  Q_OBJECT
 private slots:
  void StartsWithDefaultKind_data();
  void StartsWithDefaultKind();
  void DefaultExtension_data();
  void DefaultExtension();
  void PatternsIgnoreLetterCase();
};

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
  QTest::newRow("all") << 2 << "*.LOG"
                       << ""
                       << "";
  QTest::newRow("custom *.*") << 3 << "*.*"
                              << "*"
                              << "";
  QTest::newRow("custom *.LOG") << 3 << "*.LOG"
                                << "LOG"
                                << "LOG";
  QTest::newRow("custom a.b.md") << 3 << "a.b.md"
                                 << "md"
                                 << "md";
  QTest::newRow("custom no dot") << 3 << "README"
                                 << ""
                                 << "";
  QTest::newRow("dot before dir") << 3 << "x.d/y"
                                  << ""
                                  << "";
}

void FileFilterTest::DefaultExtension() {
  QFETCH(int, Kind);
  QFETCH(QString, Mask);
  QFETCH(QString, Ext);
  QFETCH(QString, Suffix);
  QCOMPARE(::DefaultExtension(Kind, Mask), Ext);
  QCOMPARE(DialogSuffix(Ext), Suffix);
}

void FileFilterTest::PatternsIgnoreLetterCase() {
  const QStringList Filters = QtNameFilters(BuildFileFilter(3, "*.md;*.Log"));
  QCOMPARE(Filters.size(), 4);
  QCOMPARE(Filters[1], QStringLiteral("Text Files (*.[tT][xX][tT])"));
  auto Matches = [](const QString& Filter, const QString& Name) {
    const QString Patterns = Filter.section('(', 1).chopped(1);
    for (const QString& P : Patterns.split(' ', Qt::SkipEmptyParts))
      if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(P))
              .match(Name)
              .hasMatch())
        return true;
    return false;
  };
  QVERIFY(Matches(Filters[1], "notes.txt"));
  QVERIFY(Matches(Filters[1], "NOTES.TXT"));
  QVERIFY(!Matches(Filters[1], "notes.doc"));
  QVERIFY(Matches(Filters[0], "a.LOG"));
  QVERIFY(Matches(Filters[0], "b.MD"));
  QVERIFY(Matches(Filters[3], "anything.x"));
}

QTEST_MAIN(FileFilterTest)
#include "FileFilterTest.moc"
