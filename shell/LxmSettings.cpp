// Settings of the main window: defaults, reading and writing LXM.INI, the file filter. The
// rules of every key are the settings library's; this only moves them into the window.
#include "FileFilter.h"
#include "Lxmmain.h"
#include "Orphck32.h"
#include "Settings.h"
#include "SettingsPaths.h"
#include "TextFileEditor.h"

namespace lexmoor {

namespace {

// Moves settings between the Settings structure, whose strings are std::string, and the window's
// QString fields, editor and spelling component. SetDefaults has to run before ReadSettings: it
// fills in the program directory that dictionary paths are resolved against, and its values stay
// when nothing was saved. WriteSettings gathers the same fields again when the window closes.
std::string Bytes(const QString& Text) {
  return Text.toStdString();
}
QString Text(const std::string& Bytes) {
  return QString::fromStdString(Bytes);
}

// The form keeps the main name and user directory because WriteSettings stores those; the spelling
// component gets the resolved paths.
void ApplyDictionaries(TLXMForm& Form, const DictionaryPaths& Paths) {
  Form.MainDictName = Text(Paths.MainName);
  Form.UserDictDir = Text(Paths.UserDir);
  Form.ZizaSpell1->SetDictionaryUser(Text(Paths.User));
  Form.ZizaSpell1->SetDictionaryMain(Text(Paths.Main));
}

}  // namespace

void TLXMForm::BuildFileFilter() {
  // The qualifier is needed: the member of the same name would hide the library function.
  // FileFilter is a stored result, so rebuild it whenever the kind or custom mask changes.
  FileFilter = lexmoor::BuildFileFilter(DefaultExtKind, CustomExt);
}

void TLXMForm::SetDefaults(const QString& ProgramDirOverride) {
  const Settings Defaults;
  CustomExt = Text(Defaults.CustomExt);
  DefaultExtKind = Defaults.DefaultExtKind;
  BuildFileFilter();
  MakeBackup = Defaults.MakeBackup;
  ClearListsPerDocument = Defaults.ClearListsPerDocument;
  ProgramDir = Text(AsDirectory(ProgramDirOverride.isEmpty() ? lexmoor::ProgramDir()
                                                             : Bytes(ProgramDirOverride)));
  Columns = Defaults.Columns;
  FitToWindow = Defaults.FitToWindow;
  SuggestionKind = Defaults.SuggestionKind;
  ExtraSuggestion = Defaults.ExtraSuggestion;
  ApplyDictionaries(*this, ResolveDictionaries(Defaults, Bytes(ProgramDir)));
}

void TLXMForm::ReadSettings() {
  const Settings Read = lexmoor::ReadSettings();
  // Taken before the Saved() test, so the list survives even when the rest is left at its
  // defaults. It appends, which relies on the list being empty.
  for (const std::string& Path : Read.RecentFiles) RecentFiles << Text(Path);
  if (!Read.Saved()) return;
  move(x(), *Read.Top);
  // A missing value falls back to the current one: without a saved Width, a new window stays 640
  // wide.
  move(Read.Left.value_or(x()), y());
  resize(Read.Width.value_or(width()), height());
  resize(width(), Read.Height.value_or(height()));
  // Runs after position and size are both in place, since it judges the whole rectangle.
  KeepOnScreen();
  FitToWindow = Read.FitToWindow;
  Columns = Read.Columns;
  ExtraSuggestion = Read.ExtraSuggestion;
  ZizaSpell1->SetMaxSuggestions(MaxSuggestionsFor(ExtraSuggestion));
  SuggestionKind = Read.SuggestionKind;
  DefaultExtKind = Read.DefaultExtKind;
  CustomExt = Text(Read.CustomExt);
  MakeBackup = Read.MakeBackup;
  Editor->SetMakeBackup(MakeBackup);
  ClearListsPerDocument = Read.ClearListsPerDocument;

  ApplyDictionaries(*this, ResolveDictionaries(Read, Bytes(ProgramDir)));
  ZizaSpell1->SuggestType = SuggestTypeOfKind(SuggestionKind);
  // When fitting to the window, FormResize works out the column instead.
  if (!FitToWindow) Editor->SetWrapColumn(Columns);
  BuildFileFilter();
}

bool TLXMForm::WriteSettings(QString& Error) {
  Settings Written;
  // x() and y() include the window frame while width() and height() don't, which matches what
  // move() and resize() take when read back.
  Written.Top = y();
  Written.Left = x();
  Written.Width = width();
  Written.Height = height();
  Written.FitToWindow = FitToWindow;
  Written.Columns = Columns;
  Written.MainDictName = Bytes(MainDictName);
  Written.UserDictDir = Bytes(UserDictDir);
  Written.ExtraSuggestion = ExtraSuggestion;
  Written.SuggestionKind = SuggestionKind;
  Written.DefaultExtKind = DefaultExtKind;
  Written.CustomExt = Bytes(CustomExt);
  Written.MakeBackup = MakeBackup;
  Written.ClearListsPerDocument = ClearListsPerDocument;
  for (const QString& Path : RecentFiles) Written.RecentFiles.push_back(Bytes(Path));
  const std::string Path = SettingsFilePath();
  std::string Reason;
  WriteFailure Failure = WriteFailure::None;
  if (lexmoor::WriteSettings(Written, Path, Reason, &Failure)) return true;
  // Error is set only on failure; FormClose shows it with Retry, Discard and Cancel.
  Error = Failure == WriteFailure::TooLarge
              ? QStringLiteral(
                    "The settings file %1 is larger than 16 MB, too large to be a "
                    "settings file: it was left as it is.")
                    .arg(Text(Path))
              : QStringLiteral("Unable to write to %1").arg(Text(Path));
  return false;
}

}  // namespace lexmoor
