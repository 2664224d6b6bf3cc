// Shared by the shell's tests: private settings and data folders, files, answered dialogs.
#pragma once

#include "ScriptedPrompter.h"
#include "ShellHooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace lexmoor {

// Points XDG_CONFIG_HOME and XDG_DATA_HOME at fresh folders so no real user file is touched.
struct TestFolders {
  QTemporaryDir Root;
  QString Config() const { return Root.path() + QStringLiteral("/config"); }
  QString Data() const { return Root.path() + QStringLiteral("/data"); }
  QString Program() const { return Root.path() + QStringLiteral("/program/"); }
  QString Docs() const { return Root.path() + QStringLiteral("/docs/"); }
  QString SettingsFile() const { return Config() + QStringLiteral("/lexmoor/LXM.INI"); }
  TestFolders() {
    for (const QString& Dir : {Config(), Data(), Program(), Docs()}) QDir().mkpath(Dir);
    qputenv("XDG_CONFIG_HOME", Config().toLocal8Bit());
    qputenv("XDG_DATA_HOME", Data().toLocal8Bit());
  }
};

// The caption as the window shows it: "[*]" is "*" while the document has unsaved changes.
inline QString Caption(const QWidget& Window) {
  QString Title = Window.windowTitle();
  return Title.replace(QStringLiteral("[*]"),
                       Window.isWindowModified() ? QStringLiteral("*") : QString());
}

inline void WriteFile(const QString& Path, const QByteArray& Bytes) {
  QFile File(Path);
  QVERIFY(File.open(QIODevice::WriteOnly));
  File.write(Bytes);
}

// While it lives, clicks Button of the next message box once it is shown (the real, modal
// one) and keeps its text. A box without that button is closed with Escape, its text marked.
struct MessageBoxAnswer {
  QString Text;
  QTimer Poll;
  explicit MessageBoxAnswer(QMessageBox::StandardButton Button) {
    Poll.setInterval(10);
    QObject::connect(&Poll, &QTimer::timeout, [this, Button] {
      auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!Box || !Box->isVisible()) return;
      Poll.stop();
      QAbstractButton* Chosen = Box->button(Button);
      Text = Chosen ? Box->text() : QStringLiteral("(no such button) ") + Box->text();
      if (Chosen)
        QTest::mouseClick(Chosen, Qt::LeftButton);
      else
        QTest::keyClick(Box, Qt::Key_Escape);
    });
    Poll.start();
  }
  bool Answered() const { return !Poll.isActive(); }
};

// Presses Key on Target in the active Window and answers the message box it raises, if any;
// returns the box's text, empty when none came.
inline QString KeyAnswering(QWidget& Window, QWidget* Target, Qt::Key Key,
                            Qt::KeyboardModifiers Modifiers, QMessageBox::StandardButton Answer) {
  MessageBoxAnswer Box(Answer);
  Window.activateWindow();  // the offscreen platform leaves that to us after a box
  if (!QTest::qWaitForWindowActive(&Window)) return QStringLiteral("(the window is inactive)");
  QTest::keyClick(Target, Key, Modifiers);
  return Box.Text;
}

// Types Text key by key, also letters QTest::keyClicks cannot (beyond Latin-1), as a keyboard
// with those letters sends them.
inline void TypeText(QWidget* Target, const QString& Text) {
  for (const QChar Letter : Text) {
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(Letter));
    QKeyEvent Release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(Letter));
    QApplication::sendEvent(Target, &Press);
    QApplication::sendEvent(Target, &Release);
  }
}

inline QByteArray ReadFile(const QString& Path) {
  QFile File(Path);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Records every dialog the shell raises and answers it from queued replies; pass it to the
// window as its prompter to see the message boxes too.
struct DialogRecorder : ScriptedPrompter {
  QList<FileDialogRequest> OpenRequests, SaveRequests;
  QList<QString> OpenReplies, SaveReplies;  // empty string = cancelled

  DialogRecorder() {
    Hooks().OpenFile = [this](QWidget*, const FileDialogRequest& R) {
      OpenRequests << R;
      return OpenReplies.isEmpty() ? QString() : OpenReplies.takeFirst();
    };
    Hooks().SaveFile = [this](QWidget*, const FileDialogRequest& R) {
      SaveRequests << R;
      return SaveReplies.isEmpty() ? QString() : SaveReplies.takeFirst();
    };
  }
  ~DialogRecorder() override { ResetHooks(); }
};

}  // namespace lexmoor
