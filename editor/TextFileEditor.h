// The document editor: one paragraph per line of the file, shown wrapped, text as cp1252.
#pragma once

#include <QFont>
#include <QPlainTextEdit>
#include <QString>
#include <stdexcept>
#include <string>
#include <vector>

namespace lexmoor {

struct TextPos {
  int Para = 1;  // from 1
  int Col = 1;   // from 1; an end column is the one just after the last character
};

// Raised for a paragraph outside 1..ParagraphCount and for file errors; what() is the
// message a person reads.
class EditorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The backup copy of a save could not be made; nothing was written.
class BackupError : public EditorError {
 public:
  using EditorError::EditorError;
};

enum class SaveBackup { AsSet, Skip };

class TTextFileEditor : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TTextFileEditor(QWidget* parent = nullptr);
  ~TTextFileEditor() override;

  int ParagraphCount() const;
  int ParagraphLength(int Para) const;
  // cp1252 bytes (a letter the code page lacks as kForeignLetter), no line break; stays
  // valid until the next call or edit.
  const std::string& ParagraphText(int Para) const;
  bool GetSelectionBounds(TextPos& Start, TextPos& End) const;
  void SelectRange(TextPos Start, TextPos End, bool CaretAtEnd);
  void MoveCaret(int Para, int Col);
  int VisibleColumns() const;
  // Replaces OldText (cp1252) standing at Start by NewText, whatever is selected; false, and
  // nothing changed, when the text there is no longer OldText.
  bool ReplaceAt(TextPos Start, const std::string& OldText, const std::string& NewText);
  // Replaces every span by its text as one undoable edit. Spans are document positions, in
  // ascending order and not overlapping.
  struct Replacement {
    int Position = 0;
    int Length = 0;
    QString Text;
  };
  void ReplaceSpans(const std::vector<Replacement>& Spans);
  // The document position (as QTextCursor counts) of a paragraph and column, clamped into the
  // text, and back.
  int DocumentPosition(TextPos Pos) const;
  TextPos TextPosAt(int Position) const;
  bool HideSelection() const;
  void SetHideSelection(bool Hide);
  QString FileName() const;
  void SetFileName(const QString& Path);
  void LoadDocument(const QString& Path);
  // Skip saves without a backup whatever MakeBackup says.
  void SaveDocument(const QString& Path, SaveBackup Backup = SaveBackup::AsSet);
  // The characters of the text the file's encoding cannot hold (see MissingFromCp1252);
  // empty when all can be saved as they are.
  QString LettersTheEncodingLacks() const;
  // The document is saved as UTF-8 from now on.
  void SetUtf8Encoding();
  bool TextModified() const;
  void SetTextModified(bool Modified);
  bool MakeBackup() const;
  void SetMakeBackup(bool Backup);
  int WrapColumn() const;
  void SetWrapColumn(int Column);
  void SelectWholeText();
  void CopySelection();
  void CutSelection();
  void PasteText();
  void ClearText();

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  struct Impl;
  struct Paragraph;
  Impl* d_;

  const Paragraph& Cached(int Para) const;
  QStringView BlockText() const;
  void UpdateWrapWidth();
  void ApplyHideSelection();
};

}  // namespace lexmoor
