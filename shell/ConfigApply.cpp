// Filling the configuration dialog from the main window's settings, and applying it.
#include "Config.h"
#include "FileFilter.h"
#include "IniFile.h"
#include "Lxmmain.h"
#include "Orphck32.h"
#include "TextFileEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace lexmoor {

namespace {
constexpr int kPathCapacity = 128;
constexpr int kMaskCapacity = 10;
}  // namespace

void TConfigForm::Fill(const TLXMForm& Form) {
  CBExtra->setChecked(Form.ExtraSuggestion);
  QRadioButton* const KindButtons[] = {RBTypo, RBSound, RBBest};
  KindButtons[qBound(0, Form.SuggestionKind, kLastSuggestionKind)]->setChecked(true);
  (Form.FitToWindow ? RBFit : RBFixed)->setChecked(true);
  ColEdit->setText(QString::number(Form.Columns));
  CustEdit->setText(Form.CustomExt);
  QRadioButton* const ExtButtons[] = {RBText, RBDoc, RBAll, RBCust};
  ExtButtons[qBound(0, Form.DefaultExtKind, 3)]->setChecked(true);
  UserEdit->setText(Form.UserDictDir);
  CBBackup->setChecked(Form.MakeBackup);
  ListDictionaries(Form.ProgramDir, Form.MainDictName);
}

void TConfigForm::Apply(TLXMForm& Form) const {
  Form.MakeBackup = CBBackup->isChecked();
  Form.Editor->SetMakeBackup(Form.MakeBackup);
  Form.ExtraSuggestion = CBExtra->isChecked();
  Form.ZizaSpell1->SetMaxSuggestions(Form.ExtraSuggestion ? 20 : 10);
  int32_t Columns = 0;
  if (ParseIniInteger(ColEdit->text().toStdString(), Columns)) Form.Columns = Columns;
  if (RBFit->isChecked()) {
    if (!Form.FitToWindow) Form.Editor->SetWrapColumn(Form.Editor->VisibleColumns() - 1);
    Form.FitToWindow = true;
  } else {
    Form.Editor->SetWrapColumn(Form.Columns);
    Form.FitToWindow = false;
  }
  Form.SuggestionKind = RBTypo->isChecked() ? 0 : RBSound->isChecked() ? 1 : 2;
  Form.ZizaSpell1->SuggestType = SuggestTypeOfKind(Form.SuggestionKind);
  Form.DefaultExtKind = RBText->isChecked()  ? ekText
                        : RBDoc->isChecked() ? ekDocuments
                        : RBAll->isChecked() ? ekAll
                                             : ekCustom;
  Form.CustomExt = CustEdit->text().left(kMaskCapacity);
  Form.BuildFileFilter();
  // Directory names differ by letter case on this platform, so the comparison keeps it.
  if (UserEdit->text() != Form.UserDictDir) {
    QString Dir = UserEdit->text().left(kPathCapacity);
    if (!Dir.isEmpty() && !Dir.endsWith(QLatin1Char('/'))) Dir += QLatin1Char('/');
    Form.UserDictDir = Dir;
    Form.ZizaSpell1->SetDictionaryUser(Dir + QStringLiteral("CUSTOM.DCT"));
  }
  const int Entry = DictCombo->currentIndex();
  if (Entry >= 0) {
    // The entry keeps the extension as the file spells it: names differ by case here.
    const QString& File = DictFileNames_[Entry];
    Form.MainDictName = (DictCombo->itemText(Entry) + File.right(4)).left(kPathCapacity);
    Form.ZizaSpell1->SetDictionaryMain(Form.ProgramDir + Form.MainDictName);
  }
}

}  // namespace lexmoor
