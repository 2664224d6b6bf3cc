// Settings of the main window: defaults, reading and writing LXM.INI, the file filter.
#include "FileFilter.h"
#include "IniFile.h"
#include "Lxmmain.h"
#include "Orphck32.h"
#include "SettingsPaths.h"
#include "TextFileEditor.h"

#include <QDir>
#include <QFileInfo>

namespace lexmoor {

namespace {

constexpr int kPathCapacity = 128;
constexpr int kMaskCapacity = 10;
const QString kUserDictName = QStringLiteral("CUSTOM.DCT");

std::string Bytes(const QString& Text) {
  return Text.toStdString();
}
QString Text(const std::string& Bytes) {
  return QString::fromStdString(Bytes);
}
bool Exists(const QString& Path) {
  return FileExists(Bytes(Path));
}
int MaxSuggestionsFor(bool Extra) {
  return Extra ? 20 : 10;
}

}  // namespace

void TLXMForm::BuildFileFilter() {
  FileFilter = lexmoor::BuildFileFilter(DefaultExtKind, CustomExt);
}

void TLXMForm::SetDefaults(const QString& ProgramDirOverride) {
  CustomExt = QStringLiteral("*.*");
  DefaultExtKind = ekText;
  BuildFileFilter();
  MakeBackup = true;
  QString Dir = ProgramDirOverride.isEmpty() ? Text(lexmoor::ProgramDir()) : ProgramDirOverride;
  if (!Dir.isEmpty() && !Dir.endsWith(QLatin1Char('/'))) Dir += QLatin1Char('/');
  ProgramDir = Dir;
  Columns = 80;
  FitToWindow = true;
  SuggestionKind = 0;
  ExtraSuggestion = false;
  UserDictDir = Text(DefaultUserDictDir(Bytes(ProgramDir)));
  MainDictName = Text(FindMainDictName(Bytes(ProgramDir)));
  ZizaSpell1->SetDictionaryUser(UserDictDir + kUserDictName);
  ZizaSpell1->SetDictionaryMain(ProgramDir + MainDictName);
}

void TLXMForm::ReadSettings() {
  const IniFile Ini(SettingsFilePath());
  const int Top = Ini.ReadInteger("POSITION", "Top", -1);
  if (Top == -1) return;
  move(x(), Top);
  move(Ini.ReadInteger("POSITION", "Left", x()), y());
  resize(Ini.ReadInteger("POSITION", "Width", width()), height());
  resize(width(), Ini.ReadInteger("POSITION", "Height", height()));
  FitToWindow = Ini.ReadBool("POSITION", "FitToWindow", true);
  Columns = Ini.ReadInteger("POSITION", "Columns", 80);
  if (Columns < 10 || Columns > 253) Columns = 80;
  const QString Main = Text(Ini.ReadString("DICTIONARY", "Main", ""));
  if (!Main.isEmpty() && Exists(ProgramDir + Main)) MainDictName = Main.left(kPathCapacity);
  const QString User = Text(Ini.ReadString("DICTIONARY", "User", ""));
  if (!User.isEmpty() && Exists(User + kUserDictName)) UserDictDir = User.left(kPathCapacity);
  ExtraSuggestion = Ini.ReadBool("DICTIONARY", "ExtraSuggestion", false);
  ZizaSpell1->SetMaxSuggestions(MaxSuggestionsFor(ExtraSuggestion));
  SuggestionKind = Ini.ReadInteger("DICTIONARY", "SuggestionType", 0);
  if (SuggestionKind < 0 || SuggestionKind > 1) SuggestionKind = 0;
  DefaultExtKind = Ini.ReadInteger("FILES", "DefultExt", ekText);
  if (DefaultExtKind < ekText || DefaultExtKind > ekCustom) DefaultExtKind = ekText;
  CustomExt = Text(Ini.ReadString("FILES", "CustomExt", "*.*")).left(kMaskCapacity);
  if (CustomExt.isEmpty()) CustomExt = QStringLiteral("*.*");
  MakeBackup = Ini.ReadBool("FILES", "MakeBackup", true);
  Editor->SetMakeBackup(MakeBackup);

  ZizaSpell1->SetDictionaryMain(ProgramDir + MainDictName);
  ZizaSpell1->SetDictionaryUser(UserDictDir + kUserDictName);
  ZizaSpell1->SuggestType = SuggestionKind == 0 ? stCloseMatch : stPhoneme;
  if (!FitToWindow) Editor->SetWrapColumn(Columns);
  BuildFileFilter();
}

bool TLXMForm::WriteSettings(QString& Error) {
  const std::string Path = SettingsFilePath();
  IniFile Ini(Path);
  Ini.WriteInteger("POSITION", "Top", y());
  Ini.WriteInteger("POSITION", "Left", x());
  Ini.WriteInteger("POSITION", "Width", width());
  Ini.WriteInteger("POSITION", "Height", height());
  Ini.WriteBool("POSITION", "FitToWindow", FitToWindow);
  Ini.WriteInteger("POSITION", "Columns", Columns);
  Ini.WriteString("DICTIONARY", "Main", Bytes(MainDictName));
  Ini.WriteString("DICTIONARY", "User", Bytes(UserDictDir));
  Ini.WriteBool("DICTIONARY", "ExtraSuggestion", ExtraSuggestion);
  Ini.WriteInteger("DICTIONARY", "SuggestionType", SuggestionKind);
  Ini.WriteInteger("FILES", "DefultExt", DefaultExtKind);
  Ini.WriteString("FILES", "CustomExt", Bytes(CustomExt));
  Ini.WriteBool("FILES", "MakeBackup", MakeBackup);
  std::string Reason;
  if (Ini.Save(Path, Reason)) return true;
  Error = Ini.TooLargeToSave() ? QStringLiteral(
                                     "The settings file %1 is larger than 16 MB, too large to be a "
                                     "settings file: it was left as it is.")
                                     .arg(Text(Path))
                               : QStringLiteral("Unable to write to %1").arg(Text(Path));
  return false;
}

}  // namespace lexmoor
