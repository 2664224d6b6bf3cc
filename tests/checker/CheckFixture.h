// Drives a real check: a polling timer answers the dialog whenever it asks.
#pragma once

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MainDictFixture.h"
#include "Orphck32.h"
#include "ScriptedPrompter.h"
#include "Sugdlg32.h"
#include "TextFileEditor.h"

namespace lexmoor {

// Tests rely on what is missing here as much as on what is listed: adding "zq" or "recieve" would
// silence asks they expect.
inline const std::vector<std::string> kKnownWords = {
    "the",     "cat",   "sat",   "on",    "mat",   "dog",  "well", "known", "don't",
    "receive", "hello", "world", "zebra", "alpha", "beta", "abc",  "def",   "tis"};

// Calls back whenever the watched widget becomes enabled: the loop enables the choices once
// for every ask, however quickly the asks follow each other.
class EnabledWatcher : public QObject {
 public:
  explicit EnabledWatcher(std::function<void()> OnEnabled) : OnEnabled_(std::move(OnEnabled)) {}
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // EnabledChange is sent for disabling too, so the state is tested and just the enabling
    // counts.
    if (Event->type() == QEvent::EnabledChange && static_cast<QWidget*>(Watched)->isEnabled())
      OnEnabled_();
    // False lets the event go on to the widget, which must behave as it does without the watcher.
    return false;
  }

 private:
  std::function<void()> OnEnabled_;
};

// A check blocks its caller while it serves events, so the answers come from a timer: Watcher arms
// Answer when the choices become enabled, and Poll calls Answer, which plays the next pending
// action on the dialog.
class CheckFixture {
 public:
  using Action = std::function<void(TSugDialog*)>;

  explicit CheckFixture(const std::vector<std::string>& Words = kKnownWords) {
    MainPath = Dir.filePath("main.dct");
    WriteBuiltDict(MainPath.toStdString(), Words);
    Spell.SetDictionaryMain(MainPath);
    Spell.SetDictionaryUser(Dir.filePath("CUSTOM.DCT"));
    Editor.resize(640, 400);
    Editor.show();
    // One button stands for all the choices, which the loop enables together.
    Dialog()->BtnIgnore->installEventFilter(&Watcher);
    Poll.setInterval(1);
    QObject::connect(&Poll, &QTimer::timeout, [this] { Answer(); });
  }

  // Runs a whole-document check of Text, answering the asks in order with Actions.
  void Check(const QString& Text, std::vector<Action> Actions) {
    // setPlainText also clears the undo history, so undoing in a test can go back no further than
    // Text.
    Editor.setPlainText(Text);
    Run(std::move(Actions), [this] { Spell.CheckZiza(&Editor); });
  }

  // Asked and the messages start empty at each run and so describe the last one. UnexpectedAsk and
  // TimedOut are not reset and cover the fixture's whole life.
  void Run(std::vector<Action> Actions, const std::function<void()>& Start) {
    Pending.assign(Actions.begin(), Actions.end());
    Asked.clear();
    Prompts.Messages.clear();
    Poll.start();
    // Ends a check that hangs after 10000 ms, so that Start returns and the test can fail on its
    // own comparisons.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
      TimedOut = true;
      Spell.Cancel();
    });
    watchdog.start(10000);
    Start();
    Poll.stop();
  }

  QString Text() const { return Editor.toPlainText(); }
  TSugDialog* Dialog() { return Spell.Dialog(); }
  QStringList MessageTexts() const { return Prompts.Texts(); }

  // Takes a pointer to member, since the action is built before there is a dialog to click in.
  static Action Click(QPushButton* TSugDialog::*Button) {
    return [Button](TSugDialog* d) { QTest::mouseClick(d->*Button, Qt::LeftButton); };
  }
  static Action ChangeTo(const QString& Word, QPushButton* TSugDialog::*Button) {
    return [Word, Button](TSugDialog* d) {
      d->WordEdit->setText(Word);
      QTest::mouseClick(d->*Button, Qt::LeftButton);
    };
  }

  // Declared first and so destroyed last: the dictionary files outlive Spell, which may hold them
  // open.
  QTemporaryDir Dir;
  QString MainPath;
  // Must stay above Spell, whose initialiser takes it.
  ScriptedPrompter Prompts;  // the check's message boxes
  TZizaSpell Spell{nullptr, Prompts};
  TTextFileEditor Editor;
  QStringList Asked;
  bool TimedOut = false;
  bool UnexpectedAsk = false;

 private:
  bool Asking() {
    TSugDialog* d = Dialog();
    return d->isVisible() && d->BtnIgnore->isEnabled() && d->ResultCode == 0;
  }

  void Answer() {
    if (!armed_ || !Asking()) return;
    // Disarmed before the action runs, because an action may serve events and let Poll fire again;
    // one ask gets one answer.
    armed_ = false;
    Asked << Dialog()->NotWord->text();
    if (Pending.empty()) {
      // An ask nobody planned is recorded and cancelled, which ends the check instead of leaving
      // it waiting.
      UnexpectedAsk = true;
      QTest::mouseClick(Dialog()->BtnCancel, Qt::LeftButton);
      return;
    }
    Action next = Pending.front();
    Pending.pop_front();
    next(Dialog());
  }

  QTimer Poll;
  std::deque<Action> Pending;
  bool armed_ = false;
  EnabledWatcher Watcher{[this] { armed_ = true; }};
};

}  // namespace lexmoor
