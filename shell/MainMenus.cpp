// The main window's menus, tool bar and the editor's context menu.
#include "Help.h"
#include "Lxmmain.h"
#include "TextFileEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QToolButton>

namespace lexmoor {

namespace {

// The null test comes first because mimeData() can return null, and then the answer is simply no
// text.
bool ClipboardHasText() {
  const QMimeData* Data = QApplication::clipboard()->mimeData();
  return Data && Data->hasText();
}

QMenu* AddMenu(QMenuBar* Bar, const char* Name, const QString& Caption) {
  QMenu* Menu = Bar->addMenu(Caption);
  Menu->setObjectName(QString::fromLatin1(Name));
  return Menu;
}

// A picture from the desktop's icon theme by its freedesktop name, else our own of that name.
QIcon ToolPicture(const char* Name) {
  const QString Theme = QString::fromLatin1(Name);
  // The fallback picture is a resource path, so "document-open" gives
  // ":/icons/tools/document-open.svg". It is used when the desktop's theme has no icon of that
  // name.
  return QIcon::fromTheme(Theme, QIcon(QStringLiteral(":/icons/tools/%1.svg").arg(Theme)));
}

// Shared by AddItem and AddEditorItem, which differ just in what they connect. The menu owns the
// action, so callers need not delete it.
QAction* NamedItem(QMenu* Menu, const char* Name, const QString& Caption,
                   const QKeySequence& Shortcut) {
  QAction* Item = Menu->addAction(Caption);
  // Edit1Click and Spelling1Click find their items by this name, so a name changed in BuildMenus
  // must change there too.
  Item->setObjectName(QString::fromLatin1(Name));
  // An empty sequence, the default in AddItem, leaves the item without a shortcut.
  Item->setShortcut(Shortcut);
  return Item;
}

}  // namespace

// Handler takes no arguments; the checked flag that triggered carries is dropped by the
// connection.
QAction* TLXMForm::AddItem(QMenu* Menu, const char* Name, const QString& Caption,
                           void (TLXMForm::*Handler)(), const QKeySequence& Shortcut) {
  QAction* Item = NamedItem(Menu, Name, Caption, Shortcut);
  connect(Item, &QAction::triggered, this, Handler);
  return Item;
}

// The receiver is the editor itself, so the command runs without passing through a handler of the
// window. Editor must therefore exist before the menus are built.
QAction* TLXMForm::AddEditorItem(QMenu* Menu, const char* Name, const QString& Caption,
                                 void (QPlainTextEdit::*Command)(), const QKeySequence& Shortcut) {
  QAction* Item = NamedItem(Menu, Name, Caption, Shortcut);
  connect(Item, &QAction::triggered, Editor, Command);
  return Item;
}

// Runs once Editor exists, because the undo, redo and select items connect straight to it. An "&"
// in a caption marks the letter that picks the item from the keyboard.
void TLXMForm::BuildMenus() {
  QMenuBar* MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  QMenu* File1 = AddMenu(MainMenu1, "File1", QStringLiteral("&File"));
  // New, Recent Files, Undo, Redo and Select All are ours, where desktop programs have them.
  AddItem(File1, "New1", QStringLiteral("&New"), &TLXMForm::New1Click, QKeySequence::New);
  AddItem(File1, "Open1", QStringLiteral("&Open"), &TLXMForm::Open1Click, Qt::CTRL | Qt::Key_O);
  // A submenu of File, so it is made from File1 and named by hand; AddMenu serves the menu bar
  // alone.
  RecentMenu_ = File1->addMenu(QStringLiteral("Open &Recent"));
  RecentMenu_->setObjectName(QStringLiteral("RecentFiles1"));
  // Refilled at each opening, so that files opened or saved since the last time can appear.
  connect(RecentMenu_, &QMenu::aboutToShow, this, &TLXMForm::FillRecentMenu);
  // The first fill is done here, since aboutToShow comes only when the submenu is about to open.
  FillRecentMenu();
  AddItem(File1, "Save1", QStringLiteral("&Save"), &TLXMForm::Save1Click, Qt::CTRL | Qt::Key_S);
  AddItem(File1, "SaveAs1", QStringLiteral("Save &As..."), &TLXMForm::SaveAs1Click,
          Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  File1->addSeparator();
  AddItem(File1, "Configuration1", QStringLiteral("&Configuration"),
          &TLXMForm::Configuration1Click);
  File1->addSeparator();
  AddItem(File1, "Exit1", QStringLiteral("E&xit"), &TLXMForm::Exit1Click, Qt::CTRL | Qt::Key_Q);

  QMenu* Edit1 = AddMenu(MainMenu1, "Edit1", QStringLiteral("&Edit"));
  // Which items can be used depends on the selection and the clipboard, so it is worked out as the
  // menu opens.
  connect(Edit1, &QMenu::aboutToShow, this, &TLXMForm::Edit1Click);
  QAction* Undo1 = AddEditorItem(Edit1, "Undo1", QStringLiteral("&Undo"), &QPlainTextEdit::undo,
                                 QKeySequence::Undo);
  QAction* Redo1 = AddEditorItem(Edit1, "Redo1", QStringLiteral("&Redo"), &QPlainTextEdit::redo,
                                 QKeySequence::Redo);
  // The two signals connected below report changes only, so the starting state, nothing to undo or
  // redo, has to be set by hand. From then on the editor keeps both items up to date and
  // Edit1Click leaves them alone.
  Undo1->setEnabled(false);
  Redo1->setEnabled(false);
  connect(Editor, &QPlainTextEdit::undoAvailable, Undo1, &QAction::setEnabled);
  connect(Editor, &QPlainTextEdit::redoAvailable, Redo1, &QAction::setEnabled);
  Edit1->addSeparator();
  AddItem(Edit1, "Cut1", QStringLiteral("Cu&t"), &TLXMForm::Cut1Click, Qt::CTRL | Qt::Key_X);
  AddItem(Edit1, "Copy1", QStringLiteral("&Copy"), &TLXMForm::Copy1Click, Qt::CTRL | Qt::Key_C);
  AddItem(Edit1, "Paste1", QStringLiteral("&Paste"), &TLXMForm::Paste1Click, Qt::CTRL | Qt::Key_V);
  // Runs the same handler as the tool bar's BtnPaste and the context menu's Paste All, so a change
  // to BtnPasteClick shows in all three places.
  AddItem(Edit1, "PasteAsDocument1", QStringLiteral("Paste As &Document"),
          &TLXMForm::BtnPasteClick);
  AddItem(Edit1, "Copyall1", QStringLiteral("Copy &All"), &TLXMForm::BtnCopyAllClick);
  AddEditorItem(Edit1, "SelectAll1", QStringLiteral("Select A&ll"), &QPlainTextEdit::selectAll,
                QKeySequence::SelectAll);

  QMenu* Spelling1 = AddMenu(MainMenu1, "Spelling1", QStringLiteral("&Spelling"));
  connect(Spelling1, &QMenu::aboutToShow, this, &TLXMForm::Spelling1Click);
  AddItem(Spelling1, "CheckDocument1", QStringLiteral("&Test Document"), &TLXMForm::BtnCheckClick,
          Qt::CTRL | Qt::Key_T);
  AddItem(Spelling1, "TestSelection1", QStringLiteral("Test &Selection"),
          &TLXMForm::BtnCheckSelectClick);
  Spelling1->addSeparator();
  AddItem(Spelling1, "DictionaryManager1", QStringLiteral("&Dictionary Manager"),
          &TLXMForm::DictionaryManager1Click);

  QMenu* Help1 = AddMenu(MainMenu1, "Help1", QStringLiteral("&Help"));
  AddItem(Help1, "HelpwithLexmoor1", QStringLiteral("&Help with Lexmoor"),
          &TLXMForm::HelpwithLexmoor1Click, Qt::Key_F1);
  Help1->addSeparator();
  AddItem(Help1, "AboutLexmoor1", QStringLiteral("&About Lexmoor"), &TLXMForm::AboutLexmoor1Click);
}

// These items get no object names, and nothing here enables or disables them. Their handlers can
// thus be called with no selection or with a clipboard that holds no text.
void TLXMForm::BuildPopupMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PopupMenu1->addAction(QStringLiteral("Test Spelling"), this, &TLXMForm::BtnCheckClick);
  PopupMenu1->addAction(QStringLiteral("Test Selection"), this, &TLXMForm::BtnCheckSelectClick);
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(QStringLiteral("Paste All"), this, &TLXMForm::BtnPasteClick);
  PopupMenu1->addAction(QStringLiteral("Copy All"), this, &TLXMForm::BtnCopyAllClick);
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(QStringLiteral("Open File"), this, &TLXMForm::Open1Click);
  PopupMenu1->addAction(QStringLiteral("Save File"), this, &TLXMForm::Save1Click);
  // With this policy the editor sends customContextMenuRequested instead of showing its built-in
  // menu.
  Editor->setContextMenuPolicy(Qt::CustomContextMenu);
  // popup() returns at once and does not wait for a choice; the chosen item then runs through its
  // own connection.
  connect(Editor, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& At) { PopupMenu1->popup(Editor->mapToGlobal(At)); });
}

// Appends to Panel1's layout, so the layout must already be installed and the order of the calls
// is the order on screen.
QToolButton* TLXMForm::AddButton(const char* Name, const QString& Hint, const QIcon& Icon,
                                 void (TLXMForm::*Handler)()) {
  auto* Button = new QToolButton(Panel1);
  Button->setObjectName(QString::fromLatin1(Name));
  Button->setFixedSize(25, 25);
  Button->setIcon(Icon);
  Button->setAutoRaise(true);
  Button->setToolTip(Hint);
  Button->setStatusTip(Hint);
  // The button shows a picture and no text, so a screen reader needs the hint as its name.
  Button->setAccessibleName(Hint);
  connect(Button, &QToolButton::clicked, this, Handler);
  Panel1->layout()->addWidget(Button);
  // Returned for callers that adjust the button further, as the help button does with its tooltip.
  return Button;
}

void TLXMForm::BuildToolBar() {
  // Comes before the first ToolPicture call, whose fallback pictures are resource paths.
  InitShellResources();
  // Giving Panel1 to the constructor installs the row as its layout, which AddButton then fetches
  // through Panel1->layout().
  auto* Row = new QHBoxLayout(Panel1);
  Row->setContentsMargins(4, 4, 4, 4);
  Row->setSpacing(0);
  AddButton("BtnOpen", QStringLiteral("Open Document"), ToolPicture("document-open"),
            &TLXMForm::Open1Click);
  AddButton("BtnSave", QStringLiteral("Save Document"), ToolPicture("document-save"),
            &TLXMForm::Save1Click);
  AddButton("BtnCheck", QStringLiteral("Check Spelling"), ToolPicture("tools-check-spelling"),
            &TLXMForm::BtnCheckClick);
  Row->addSpacing(8);
  AddButton("BtnPaste", QStringLiteral("Paste From Clipboard"), ToolPicture("edit-paste"),
            &TLXMForm::BtnPasteClick);
  AddButton("BtnCopyAll", QStringLiteral("Copy All to Clipboard"), ToolPicture("edit-copy"),
            &TLXMForm::BtnCopyAllClick);
  // No theme names checking a selection: ours says it.
  AddButton("BtnCheckSelect", QStringLiteral("Check Selection"),
            ToolPicture("lexmoor-check-selection"), &TLXMForm::BtnCheckSelectClick);
  Row->addSpacing(8);
  // No hint of its own; the tooltip names its menu item.
  AddButton("BtnHelp", QString(), ToolPicture("help-contents"), &TLXMForm::HelpwithLexmoor1Click)
      ->setToolTip(QStringLiteral("Help with Lexmoor"));
  // Takes up the width left over, which keeps the buttons together at the left.
  Row->addStretch();
}

// Start and End are needed just for the call; what counts is whether there are bounds at all.
void TLXMForm::Edit1Click() {
  TextPos Start, End;
  const bool Selected = Editor->GetSelectionBounds(Start, End);
  const bool Text = ClipboardHasText();
  // The result of findChild is used without a null test, so this must run after BuildMenus and
  // with the names given there.
  findChild<QAction*>(QStringLiteral("Cut1"))->setEnabled(Selected);
  findChild<QAction*>(QStringLiteral("Copy1"))->setEnabled(Selected);
  findChild<QAction*>(QStringLiteral("Paste1"))->setEnabled(Text);
  findChild<QAction*>(QStringLiteral("PasteAsDocument1"))->setEnabled(Text);
}

// Test Document stays usable whatever the selection; Test Selection needs one.
void TLXMForm::Spelling1Click() {
  TextPos Start, End;
  findChild<QAction*>(QStringLiteral("TestSelection1"))
      ->setEnabled(Editor->GetSelectionBounds(Start, End));
}

}  // namespace lexmoor
