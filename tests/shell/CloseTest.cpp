// Closing the window when the settings cannot be written: the real message box, answered by
// clicking its buttons, lets the user retry, close anyway or stay.
#include "Lxmmain.h"
#include "ShellTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace lexmoor;

namespace {

// Clicks the given buttons, one per message box, as the boxes come up; keeps their texts.
class BoxClicker : public QObject {
 public:
  explicit BoxClicker(QList<QMessageBox::StandardButton> Clicks) : Clicks_(std::move(Clicks)) {
    connect(&Timer_, &QTimer::timeout, this, [this] { ClickOpenBox(); });
    Timer_.start(5);
  }
  QStringList Texts;
  // Run when a box is answered, before its button is clicked.
  std::function<void()> BeforeClick;

 private:
  void ClickOpenBox() {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!Box || !Box->isVisible() || Clicks_.isEmpty()) return;
    Texts << Box->text();
    if (BeforeClick) BeforeClick();
    Box->button(Clicks_.takeFirst())->click();
  }
  QList<QMessageBox::StandardButton> Clicks_;
  QTimer Timer_;
};

}  // namespace

class CloseTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { ResetHooks(); }
  void UnwritableSettingsLetTheUserChoose();
  void RetryWritesOnceTheWayIsClear();
  void OversizedSettingsFileHasItsOwnMessage();
};

void CloseTest::UnwritableSettingsLetTheUserChoose() {
  TestFolders Folders;
  // A file where the settings folder should be: no write can succeed.
  WriteFile(Folders.Config() + "/lexmoor", "in the way");
  TLXMForm Form(Folders.Program());
  Form.show();
  {
    BoxClicker Clicker({QMessageBox::Cancel});
    QVERIFY(!Form.close());
    QVERIFY(Form.isVisible());
    QCOMPARE(Clicker.Texts.size(), 1);
    QVERIFY(Clicker.Texts[0].startsWith("Unable to write to " + Folders.SettingsFile()));
  }
  {
    BoxClicker Clicker({QMessageBox::Retry, QMessageBox::Discard});
    QVERIFY(Form.close());
    QCOMPARE(Clicker.Texts.size(), 2);  // the retry failed again, then closed anyway
  }
  QVERIFY(!Form.isVisible());
  QCOMPARE(ReadFile(Folders.Config() + "/lexmoor"), QByteArray("in the way"));
}

void CloseTest::RetryWritesOnceTheWayIsClear() {
  TestFolders Folders;
  WriteFile(Folders.Config() + "/lexmoor", "in the way");
  TLXMForm Form(Folders.Program());
  Form.show();
  BoxClicker Clicker({QMessageBox::Retry});
  // The user moves the obstacle away before choosing Retry.
  Clicker.BeforeClick = [&] { QFile::remove(Folders.Config() + "/lexmoor"); };
  QVERIFY(Form.close());
  QCOMPARE(Clicker.Texts.size(), 1);
  QVERIFY(ReadFile(Folders.SettingsFile()).contains("DefultExt=0"));
}

void CloseTest::OversizedSettingsFileHasItsOwnMessage() {
  TestFolders Folders;
  QDir().mkpath(Folders.Config() + "/lexmoor");
  const QByteArray Huge = QByteArray("[POSITION]\nTop=5\n") + QByteArray(17 << 20, ';');
  WriteFile(Folders.SettingsFile(), Huge);
  TLXMForm Form(Folders.Program());
  Form.show();
  BoxClicker Clicker({QMessageBox::Discard});
  QVERIFY(Form.close());
  QCOMPARE(Clicker.Texts.size(), 1);
  QVERIFY2(Clicker.Texts[0].contains("larger than 16 MB"), qPrintable(Clicker.Texts[0]));
  QVERIFY(!Clicker.Texts[0].contains("Unable to write"));
  QCOMPARE(ReadFile(Folders.SettingsFile()).size(), Huge.size());
}

QTEST_MAIN(CloseTest)
#include "CloseTest.moc"
