// The real message box of the prompter, answered by clicking its button.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "Prompter.h"

using namespace lexmoor;

class PrompterTest : public QObject {
  Q_OBJECT
 private slots:
  // A box sized to a short text would be narrower than its caption plus the title bar's
  // buttons, and the window manager would cut the caption.
  void BoxIsWideEnoughForItsCaption() {
    int Width = 0;
    QTimer::singleShot(0, [&] {
      auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(Box);
      Width = Box->width();
      QTest::mouseClick(Box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    const QString Caption = QStringLiteral("Information");
    QCOMPARE(MessageBoxPrompter().Ask(QMessageBox::Information, Caption, QStringLiteral("OK"),
                                      QMessageBox::Ok, nullptr),
             QMessageBox::Ok);
    QFont Title = QApplication::font();
    Title.setBold(true);
    QVERIFY(Width >= QFontMetrics(Title).horizontalAdvance(Caption) + 120);
  }
};

QTEST_MAIN(PrompterTest)
#include "PrompterTest.moc"
