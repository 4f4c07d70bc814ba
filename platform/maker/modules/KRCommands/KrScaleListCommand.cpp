/*
 * Edits a copy of the user's scale list, either through typed options or in a dialog, and compares
 * it with the original at the end. Only a list that differs is handed to the annotation context
 * and then saved to the scale file. The helpers for the typed options change the copy alone, so
 * nothing takes effect before the editing is over.
 */
#include "KrScaleListCommand.h"

#include "KrCommandInput.h"

#include <maker/KrObjectAnnotationContext.h>
#include <maker/KrScaleList.h>
#include <maker/KrScaleListDialog.h>

#include <QApplication>
#include <QCoreApplication>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrEditScaleListCommand", text); }

// The values are the places of the keywords in typedEdit's option list, "?" being the first; the
// two have to be kept in the same order.
enum Option
{
  kList,
  kAdd,
  kDelete,
  kReset,
  kExit
};

// Paper units come first: 1 paper unit to 50 drawing units is the scale 1:50.
QString ratio(const CKrScaleList::Scale& scale)
{
  return QStringLiteral("%1:%2").arg(KrFormatReal(scale.paperUnits), KrFormatReal(scale.drawingUnits));
}

void listScales(CKrCommandInput& input, const CKrScaleList& list)
{
  for (const CKrScaleList::Scale& scale : list.Scales())
    input.write(QStringLiteral("\n  %1  %2").arg(scale.name, ratio(scale)));
  input.write(tr("\n%1 scales.").arg(list.Scales().size()));
}

// Units above zero; Enter keeps 1.
double askUnits(CKrCommandInput& input, const QString& text)
{
  for (;;)
  {
    double value = 1.0;
    const CKrAnswer answer = input.distance(text, CKrKeywords(), 1.0, true, value);
    if (answer.isEnter())
      return 1.0;
    if (value > 0.0)
      return value;
    input.write(tr("\nThe value must be greater than zero."));
  }
}

void addScale(CKrCommandInput& input, CKrScaleList& list)
{
  QString name;
  if (input.string(tr("Enter name for new scale"), CKrKeywords(), QString(), name).isEnter())
    return;
  // The units are 1 to 1 for the moment, so that the list can refuse the name before the user is
  // asked for any units.
  CKrScaleList::Scale scale{name.trimmed(), 1.0, 1.0};
  const QString named = list.Refusal(scale);
  if (!named.isEmpty())
  {
    input.write(QLatin1Char('\n') + named);
    return;
  }
  scale.paperUnits = askUnits(input, tr("Enter paper units"));
  scale.drawingUnits = askUnits(input, tr("Enter drawing units"));
  list.Add(scale);
}

void deleteScale(CKrCommandInput& input, CKrScaleList& list)
{
  QString name;
  if (input.string(tr("Enter name of scale to delete"), CKrKeywords(), QString(), name).isEnter())
    return;
  // The list is searched with the name as typed; only the message trims it.
  if (!list.Remove(name))
    input.write(tr("\nNo scale is named \"%1\".").arg(name.trimmed()));
}

void resetScales(CKrCommandInput& input, CKrScaleList& list)
{
  const CKrKeywords yesNo(tr("Yes No"), QStringLiteral("Yes No"));
  // No is the default. Yes replaces the whole list, scales added in this session included.
  if (input.keyword(tr("Reset the list to the default scales?"), yesNo, 1).is(0))
    list = CKrScaleList::CreateDefault();
}

CKrScaleList typedEdit(OdEdCommandContext* context, const CKrScaleList& original)
{
  CKrCommandInput input(context);
  const CKrKeywords options(tr("? Add Delete Reset Exit"), QStringLiteral("? Add Delete Reset Exit"));
  // The options work on this copy, so the caller can still compare the result with the original.
  CKrScaleList list = original;
  for (;;)
  {
    const CKrAnswer answer = input.keyword(tr("Enter option"), options, kExit);
    // Enter does the same as Exit, and both keep the edits made so far.
    if (answer.isEnter() || answer.is(kExit))
      return list;
    if (answer.is(kList))
      listScales(input, list);
    else if (answer.is(kAdd))
      addScale(input, list);
    else if (answer.is(kDelete))
      deleteScale(input, list);
    else if (answer.is(kReset))
      resetScales(input, list);
  }
}

// Widgets need a QApplication; under a plain QCoreApplication the cast gives null and the
// questions are typed instead.
bool dialogsShown() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }
} // namespace

OdString CKrEditScaleListCommand::globalName() const { return L"EDITSCALELIST"; }

// The list is the user's, not the drawing's: no undo step.
OdUInt32 CKrEditScaleListCommand::flags() const { return kNoUndoRecord; }

void CKrEditScaleListCommand::execute(OdEdCommandContext* context)
{
  const CKrScaleList original = CKrObjectAnnotationContext::GetScaleList();
  CKrScaleList edited = original;
  if (KrTypedQuestions(context, KrCommandDocumentOf(context)) || !dialogsShown())
    edited = typedEdit(context, original);
  else
  {
    CKrScaleListDialog dialog(original, QApplication::activeWindow());
    // A cancelled dialog leaves the context and the file as they were.
    if (dialog.exec() != QDialog::Accepted)
      return;
    edited = dialog.list();
  }
  // An unchanged list is neither set again nor written.
  if (edited == original)
    return;
  // The list is set before it is saved, so it is in use for this session even if the file cannot
  // be written. An empty file name means that nothing is saved.
  CKrObjectAnnotationContext::SetScaleList(edited);
  const QString file = CKrObjectAnnotationContext::GetScaleListFile();
  if (!file.isEmpty() && !edited.SaveScaleList(file))
    if (OdDbUserIO* io = KrCommandUserIO(context))
      CKrCommandInput(io).write(tr("\nThe scale list could not be written to \"%1\".").arg(file));
}
