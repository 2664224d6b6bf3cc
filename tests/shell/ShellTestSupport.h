// Shared by the shell's tests: private settings and data folders, files, answered dialogs.
#pragma once

#include "ScriptedPrompter.h"
#include "ShellHooks.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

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

inline void WriteFile(const QString& Path, const QByteArray& Bytes) {
  QFile File(Path);
  QVERIFY(File.open(QIODevice::WriteOnly));
  File.write(Bytes);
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
