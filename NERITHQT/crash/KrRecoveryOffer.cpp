/*
 * Goes through the stored list once, asks about the copies that pass IsWorthOffering and opens the
 * accepted ones through the document manager. Run loops over entries read beforehand, so the
 * Remove calls, which rewrite the file, do not disturb the iteration. Without a hub or a document
 * manager it returns before the list is touched, and the entries stay for a later start.
 */
#include "crash/KrRecoveryOffer.h"

#include <kernel/KrDocumentManager.h>
#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdint>

namespace
{
QString offerTr(const char* text) { return QCoreApplication::translate("CKrRecoveryOffer", text); }

QString drawingName(const CKrRecoveryList::Entry& entry)
{
  const QString name = QFileInfo(entry.drawing).fileName();
  return name.isEmpty() ? offerTr("a drawing") : name;
}
}

bool CKrRecoveryOffer::IsWorthOffering(const CKrRecoveryList::Entry& entry)
{
  const QFileInfo copy(entry.copy);
  if (!copy.isFile())
    return false;
  if (entry.kind != CKrRecoveryList::kAutosave)
    return true;
  const QFileInfo drawing(entry.drawing);
  // A relative name or a missing file gives no time to compare with, so the automatic save is
  // offered.
  if (!drawing.isAbsolute() || !drawing.isFile())
    return true;
  // Equal times count as not newer.
  return copy.lastModified() > drawing.lastModified();
}

QString CKrRecoveryOffer::Question(const CKrRecoveryList::Entry& entry)
{
  const QString copy = QDir::toNativeSeparators(entry.copy);
  const QString text = entry.kind == CKrRecoveryList::kAutosave
                           ? offerTr("An automatic save of %1 is newer than the drawing:\n\n%2\n\nDo you want to open it?")
                           : offerTr("A recovery copy of %1 was saved when the program last ended:\n\n%2\n\n"
                                "Do you want to open it?");
  // Both values go in with one call; with two chained calls a "%2" inside a drawing's name would
  // be taken for the second placeholder.
  return text.arg(drawingName(entry), copy);
}

int CKrRecoveryOffer::Run(CKrSystemServices* hub, const CKrRecoveryList& list)
{
  CKrDocumentManager* manager = hub ? hub->GetKrDocumentManager() : nullptr;
  if (!manager)
    return 0;
  const CKrString title(offerTr("Drawing Recovery"));
  int opened = 0;
  for (const CKrRecoveryList::Entry& entry : list.Entries())
  {
    const bool offer = IsWorthOffering(entry);
    // Dropped before it opens: a copy that fails to open is not offered for ever.
    list.Remove(entry.copy);
    if (!offer)
      continue;
    const int answer = hub->MessageBox(CKrString(Question(entry)), title,
                                       CKrSystemServices::kMbYesNo | CKrSystemServices::kMbIconQuestion);
    if (answer != CKrSystemServices::kIdYes)
      continue;
    // Opened as the user opens a file: the open-options record of mode 32.
    CKrDocumentRequest request;
    // OpenDocument gets the address of this local record as an integer, so the record has to live
    // until the call returns.
    request.m_kind = 32;
    if (manager->OpenDocument(CKrString(entry.copy), nullptr, OdUInt64(reinterpret_cast<uintptr_t>(&request)),
                              OdString()))
      ++opened;
  }
  return opened;
}
