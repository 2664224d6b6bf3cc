// Filling the configuration dialog from the main window's settings, and applying it.
#include "Config.h"
#include "FileFilter.h"
#include "IniFile.h"
#include "Lxmmain.h"
#include "Orphck32.h"
#include "Settings.h"
#include "SettingsPaths.h"
#include "TextFileEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

namespace lexmoor {

void TConfigForm::Fill(const TLXMForm& Form) {
  CBExtra->setChecked(Form.ExtraSuggestion);
  QRadioButton* const KindButtons[] = {RBTypo, RBSound, RBBest};
  KindButtons[qBound(0, Form.SuggestionKind, int{skBestMatch})]->setChecked(true);
  (Form.FitToWindow ? RBFit : RBFixed)->setChecked(true);
  ColEdit->setText(QString::number(Form.Columns));
  CustEdit->setText(Form.CustomExt);
  QRadioButton* const ExtButtons[] = {RBText, RBDoc, RBAll, RBCust};
  ExtButtons[qBound(0, Form.DefaultExtKind, 3)]->setChecked(true);
  UserEdit->setText(Form.UserDictDir);
  CBBackup->setChecked(Form.MakeBackup);
  CBClearLists->setChecked(Form.ClearListsPerDocument);
  ListDictionaries(Form.ProgramDir, Form.MainDictName);
}

void TConfigForm::Apply(TLXMForm& Form) const {
  Form.MakeBackup = CBBackup->isChecked();
  Form.Editor->SetMakeBackup(Form.MakeBackup);
  Form.ClearListsPerDocument = CBClearLists->isChecked();
  Form.ExtraSuggestion = CBExtra->isChecked();
  Form.ZizaSpell1->SetMaxSuggestions(MaxSuggestionsFor(Form.ExtraSuggestion));
  int32_t Columns = 0;
  if (ParseIniInteger(ColEdit->text().toStdString(), Columns)) Form.Columns = Columns;
  if (RBFit->isChecked()) {
    if (!Form.FitToWindow) Form.Editor->SetWrapColumn(Form.Editor->VisibleColumns() - 1);
    Form.FitToWindow = true;
  } else {
    Form.Editor->SetWrapColumn(Form.Columns);
    Form.FitToWindow = false;
  }
  Form.SuggestionKind = RBTypo->isChecked()    ? skTypingErrors
                        : RBSound->isChecked() ? skSoundOfWord
                                               : skBestMatch;
  Form.ZizaSpell1->SuggestType = SuggestTypeOfKind(Form.SuggestionKind);
  Form.DefaultExtKind = RBText->isChecked()  ? ekText
                        : RBDoc->isChecked() ? ekDocuments
                        : RBAll->isChecked() ? ekAll
                                             : ekCustom;
  Form.CustomExt = CustEdit->text().left(kCustomExtCapacity);
  Form.BuildFileFilter();
  // Directory names differ by letter case on this platform, so the comparison keeps it.
  if (UserEdit->text() != Form.UserDictDir) {
    const std::string Dir = AsDirectory(UserEdit->text().toStdString());
    Form.UserDictDir = QString::fromStdString(Dir);
    Form.ZizaSpell1->SetDictionaryUser(QString::fromStdString(UserDictPath(Dir)));
    // Made now, so that the choice holds at the next start before any word is added; the
    // dictionary itself is made there at its first use.
    if (!Dir.empty()) QDir().mkpath(Form.UserDictDir);
  }
  const int Entry = DictCombo->currentIndex();
  if (Entry >= 0) {
    Form.MainDictName = DictFileNames_[Entry];
    Form.ZizaSpell1->SetDictionaryMain(QString::fromStdString(
        MainDictPath(Form.ProgramDir.toStdString(), Form.MainDictName.toStdString())));
  }
}

}  // namespace lexmoor
