// The main window: editor, tool bar, menus, settings fields and the document commands.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>

#include "Prompter.h"

class QAction;
class QDropEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QToolButton;
class QWidget;

namespace lexmoor {
class TTextFileEditor;
class TZizaSpell;

class TLXMForm : public QMainWindow {
  Q_OBJECT
 public:
  // ProgramDirOverride replaces the executable's directory (tests); empty for the real one.
  // Prompter shows the window's and the checks' message boxes and must outlive the window.
  explicit TLXMForm(const QString& ProgramDirOverride = QString(),
                    TPrompter& Prompter = MessageBoxPrompter(), QWidget* Parent = nullptr);
  ~TLXMForm() override;

  TTextFileEditor* Editor = nullptr;
  TZizaSpell* ZizaSpell1 = nullptr;
  QWidget* Panel1 = nullptr;
  QMenu* PopupMenu1 = nullptr;

  // Settings fields: their defaults on creation, then what the settings file holds; written
  // at close.
  bool FitToWindow = false;
  int Columns = 0;
  QString MainDictName;
  QString UserDictDir;
  bool ExtraSuggestion = false;
  int SuggestionKind = 0;
  int DefaultExtKind = 0;
  QString CustomExt;
  bool MakeBackup = false;
  bool ClearListsPerDocument = false;
  QString ProgramDir;  // ends in "/"
  QString FileFilter;
  QStringList RecentFiles;  // newest first, at most kMaxRecentFiles

  void BuildFileFilter();
  void ReadSettings();
  // False with Error set when the file could not be written.
  bool WriteSettings(QString& Error);
  void UpdateCaption();

  // Opens the file named on the command line, as Open does after its dialog.
  void OpenFromCommandLine(const QString& Path);

  bool QuerySave();
  bool SaveFile();
  void SaveFileAs();

  // Command handlers, named after the menu items and buttons that share them.
  void New1Click();
  // Opens Path after the unsaved-changes question, as Open does after its dialog: a recent
  // file, a file dropped on the window.
  void OpenAfterQuestion(const QString& Path);
  void Open1Click();
  void Save1Click();
  void SaveAs1Click();
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void BtnPasteClick();
  void BtnCopyAllClick();
  void BtnCheckClick();
  void BtnCheckSelectClick();
  void Configuration1Click();
  void DictionaryManager1Click();
  void HelpwithLexmoor1Click();
  void AboutLexmoor1Click();
  void Exit1Click();
  void Edit1Click();
  void Spelling1Click();
  void FormResize();

  TPrompter& Prompter() const { return Prompter_; }

 protected:
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void FormCreate(const QString& ProgramDirOverride);
  void SetDefaults(const QString& ProgramDirOverride);
  bool FormClose();
  void OpenPath(const QString& Path);
  // Saves the text to Path after the questions a save may need; false when none was written.
  bool WriteDocument(const QString& Path);
  bool KeepsEveryLetter(const QString& Path);
  void RememberRecentFile(const QString& Path);
  void FillRecentMenu();
  // A file dropped from a file manager opens; true when the event was one.
  bool OpenDropped(QEvent* Event);
  void KeepOnScreen();
  void BuildStatusBar();
  void UpdateWordCount();
  void UpdateCaretPosition();
  void BuildMenus();
  void BuildToolBar();
  void BuildPopupMenu();
  QAction* AddItem(QMenu* Menu, const char* Name, const QString& Caption,
                   void (TLXMForm::*Handler)(), const QKeySequence& Shortcut = {});
  // A menu item that runs one of the editor's own commands.
  QAction* AddEditorItem(QMenu* Menu, const char* Name, const QString& Caption,
                         void (QPlainTextEdit::*Command)(), const QKeySequence& Shortcut);
  QToolButton* AddButton(const char* Name, const QString& Hint, const QIcon& Icon,
                         void (TLXMForm::*Handler)());
  // Runs a command; an error it raises is shown in the standard error box.
  void Guard(const std::function<void()>& Command);
  // Runs a check, or brings back the dialog of the one running; then what waited for it.
  void RunCheck(const std::function<void()>& Check);
  // False when no check runs. Otherwise asks the check to end (after a question when it
  // changed the text) and keeps Command until it has; true.
  bool WaitForCheck(std::function<void()> Command);
  // A new document: the Ignore All and Change All decisions go, when the settings say so.
  void NewDocumentStarted();

  TPrompter& Prompter_;
  std::function<void()> AfterCheck_;
  QSize EditorSize_;
  QMenu* RecentMenu_ = nullptr;
  QLabel* WordCount_ = nullptr;
  QLabel* CaretPosition_ = nullptr;
  QTimer* CountTimer_ = nullptr;  // counts once typing pauses, not at every key
};

}  // namespace lexmoor
