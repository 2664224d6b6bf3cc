/*
 * Turns an extension kind and a custom mask into what a file dialog needs. One set of caption and
 * pattern pairs feeds the filter string, which is later split back into pairs for Qt's name
 * filters. The default extension is derived separately from the same two inputs and then screened
 * for wildcards.
 */
#include "FileFilter.h"

namespace lexmoor {

namespace {

QString Entry(int Kind, const QString& CustomExt) {
  switch (Kind) {
    case ekText:
      return QStringLiteral("Text Files|*.TXT");
    case ekDocuments:
      return QStringLiteral("Documents|*.DOC");
    case ekAll:
      return QStringLiteral("All Files|*.*");
    default:
      return QStringLiteral("Custom Mask|") + CustomExt;
  }
}

}  // namespace

QString BuildFileFilter(int Kind, const QString& CustomExt) {
  QString Filter = Entry(Kind, CustomExt);
  for (int Other = ekText; Other <= ekCustom; ++Other)
    if (Other != Kind) Filter += QLatin1Char('|') + Entry(Other, CustomExt);
  return Filter;
}

QString DefaultExtension(int Kind, const QString& CustomExt) {
  switch (Kind) {
    case ekText:
      return QStringLiteral("txt");
    case ekDocuments:
      return QStringLiteral("doc");
    case ekAll:
      return {};
    default:
      break;
  }
  const int Dot = CustomExt.lastIndexOf(QLatin1Char('.'));
  if (Dot < 0) return {};
  const QString Ext = CustomExt.mid(Dot + 1);
  // A separator after the last dot means the dot belongs to a directory: "C:\my.dir\file" leaves
  // "dir\file" here, so there is no extension.
  if (Ext.contains(QLatin1Char('\\')) || Ext.contains(QLatin1Char(':')) ||
      Ext.contains(QLatin1Char('/')))
    return {};
  return Ext;
}

QStringList QtNameFilters(const QString& Filter) {
  const QStringList Parts = Filter.split(QLatin1Char('|'));
  QStringList Out;
  // Parts are taken in pairs, and an unpaired last one is dropped: "A|*.A|B" gives only "A (*.A)".
  for (int I = 0; I + 1 < Parts.size(); I += 2) {
    QStringList Patterns = Parts[I + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& P : Patterns) P = P.trimmed();
    Out << Parts[I] + QStringLiteral(" (") + Patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return Out;
}

QString DialogSuffix(const QString& DefaultExt) {
  if (DefaultExt.contains(QLatin1Char('*')) || DefaultExt.contains(QLatin1Char('?'))) return {};
  return DefaultExt;
}

}  // namespace lexmoor
