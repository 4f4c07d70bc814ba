/*
 * Stores each saved set of layer settings as one xrecord in a dictionary of the drawing and plays
 * it back through CKrLayerTable. Saving flattens the table's list into a chain of typed values and
 * restoring reads that chain in order, so chainOf() and the switch in KrRestoreLayerState() must
 * agree on codes and bits. The command option at the end loops over these functions and prints the
 * reason they leave behind.
 */
#include "KrLayerStates.h"

#include "KrCommandInput.h"
#include "KrLayerCommand.h"
#include "KrTextStyleRecords.h"

#include <maker/KrLayerTable.h>

#include <kit/DbDictionary.h>
#include <kit/DbXrecord.h>
#include <kit/ResBuf.h>

#include <QCoreApplication>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrLayerCommand", text); }
OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }
QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }
const wchar_t* const kStates = L"LAYERSTATES";

// With create false the dictionary is only looked up, and null comes back when the drawing has
// none, so listing, restoring and deleting do not add it. With create true it is opened for write
// or made.
OdDbDictionaryPtr states(OdDbDatabase* database, bool create)
{
  OdDbDictionaryPtr root = OdDbDictionary::cast(database->getNamedObjectsDictionaryId().openObject());
  if (root.isNull())
    return OdDbDictionaryPtr();
  OdDbDictionaryPtr found = OdDbDictionary::cast(root->getAt(kStates, create ? OdDb::kForWrite : OdDb::kForRead));
  if (!found.isNull() || !create)
    return found;
  root->upgradeOpen();
  OdDbDictionaryPtr made = OdDbDictionary::createObject();
  root->setAt(kStates, made);
  return made;
}

OdResBufPtr chainOf(const std::vector<CKrLayerState>& layers)
{
  OdResBufPtr head = OdResBuf::newRb(1, OdString(L"layer state"));
  OdResBufPtr tail = head;
  auto add = [&](OdResBufPtr rb) { tail = tail->setNext(rb.get()); };
  for (const CKrLayerState& l : layers)
  {
    // The name must come first for each layer: on reading, code 8 starts a new layer and the
    // values after it belong to that one.
    add(OdResBuf::newRb(8, toOd(l.name)));
    // A set bit marks a departure from a plain visible layer: 1 off, 2 frozen, 4 locked, 8 not
    // plotted. A layer that is off and locked but plots gives 1 + 4 = 5.
    add(OdResBuf::newRb(90, OdInt32((l.on ? 0 : 1) | (l.frozen ? 2 : 0) | (l.locked ? 4 : 0) | (l.plot ? 0 : 8))));
    add(OdResBuf::newRb(91, OdInt32(l.color.color())));
    add(OdResBuf::newRb(6, toOd(l.linetype)));
    add(OdResBuf::newRb(92, OdInt32(l.lineWeight)));
  }
  return head;
}

void restoreOne(CKrLayerTable& table, const CKrLayerState& s, QString& reasons)
{
  // Only a refused freeze is passed on, on a line of its own; the reasons of the other setters
  // stay in this local string.
  QString reason;
  table.SetOn(s.name, s.on, reason);
  if (!table.SetFrozen(s.name, s.frozen, reason))
    reasons += QLatin1Char('\n') + reason;
  table.SetLocked(s.name, s.locked, reason);
  table.SetPlot(s.name, s.plot, reason);
  table.SetColor(s.name, s.color, reason);
  table.SetLinetype(s.name, s.linetype, reason);
  table.SetLineWeight(s.name, s.lineWeight, reason);
}
} // namespace

QStringList KrLayerStateNames(OdDbDatabase* database)
{
  QStringList names;
  OdDbDictionaryPtr dictionary = states(database, false);
  if (dictionary.isNull())
    return names;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
    names << fromOd(it->name());
  return names;
}

bool KrSaveLayerState(OdDbDatabase* database, const QString& name, QString& reason)
{
  if (!KrIsValidRecordName(name))
  {
    reason = tr("\"%1\" is not a valid layer state name.").arg(name);
    return false;
  }
  OdDbDictionaryPtr dictionary = states(database, true);
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  record->setFromRbChain(chainOf(CKrLayerTable(database).List()).get(), database);
  if (!dictionary->getAt(toOd(name)).isNull())
    dictionary->remove(toOd(name));
  dictionary->setAt(toOd(name), record);
  return true;
}

bool KrRestoreLayerState(OdDbDatabase* database, const QString& name, QString& reason)
{
  OdDbDictionaryPtr dictionary = states(database, false);
  OdDbXrecordPtr record = dictionary.isNull() ? OdDbXrecordPtr() : OdDbXrecord::cast(dictionary->getAt(toOd(name), OdDb::kForRead));
  if (record.isNull())
  {
    reason = tr("Layer state \"%1\" does not exist.").arg(name);
    return false;
  }
  CKrLayerTable table(database);
  CKrLayerState s;
  bool have = false;
  for (OdResBufPtr rb = record->rbChain(database); !rb.isNull(); rb = rb->next())
  {
    switch (rb->restype())
    {
    case 8:
      // The next name means the previous layer is complete, so it is applied now. A layer no
      // longer in the table is skipped without a message.
      if (have && !table.Find(s.name).isNull())
        restoreOne(table, s, reason);
      s = CKrLayerState();
      s.name = fromOd(rb->getString());
      have = true;
      break;
    // Reads back the bits of chainOf(): 5 gives off, not frozen, locked and plotted.
    case 90: s.on = !(rb->getInt32() & 1); s.frozen = rb->getInt32() & 2; s.locked = rb->getInt32() & 4; s.plot = !(rb->getInt32() & 8); break;
    case 91: s.color.setColor(OdUInt32(rb->getInt32())); break;
    case 6: s.linetype = fromOd(rb->getString()); break;
    case 92: s.lineWeight = rb->getInt32(); break;
    }
  }
  // No further name follows the last layer, so it is applied here.
  if (have && !table.Find(s.name).isNull())
    restoreOne(table, s, reason);
  return true;
}

bool KrDeleteLayerState(OdDbDatabase* database, const QString& name, QString& reason)
{
  OdDbDictionaryPtr dictionary = states(database, false);
  if (dictionary.isNull() || dictionary->getAt(toOd(name)).isNull())
  {
    reason = tr("Layer state \"%1\" does not exist.").arg(name);
    return false;
  }
  dictionary->upgradeOpen();
  dictionary->remove(toOd(name));
  return true;
}

void KrLayerStatesOption(CKrCommandInput& input, OdDbDatabase* database)
{
  const CKrKeywords keywords(tr("? Save Restore Delete"), QStringLiteral("? Save Restore Delete"));
  for (;;)
  {
    const int option = KrAskOption(input, tr("Enter an option"), keywords);
    if (option < 0)
      return;
    if (option == 0)
    {
      for (const QString& name : KrLayerStateNames(database))
        KrWriteLine(input, name);
      continue;
    }
    QString name, reason;
    if (input.string(tr("Enter layer state name"), CKrKeywords(), QString(), name).isEnter())
      continue;
    name = name.trimmed();
    const bool done = option == 1   ? KrSaveLayerState(database, name, reason)
                      : option == 2 ? KrRestoreLayerState(database, name, reason)
                                    : KrDeleteLayerState(database, name, reason);
    // A restore can succeed and still carry refused freezes, so the reason is looked at as well as
    // the result; trimming takes off the line break that restoreOne() puts first.
    if (!done || !reason.isEmpty())
      KrWriteLine(input, reason.trimmed());
  }
}
