/*
 * Reads and writes the summary information of the parent document's drawing. Every access goes
 * through readSummary or changeSummary, which fetch the summary, run a lambda on it and turn a
 * missing database or a kit error into 0. Changes are made on the fetched object and reach the
 * drawing only through the write-back at the end of changeSummary. Nothing is cached between
 * calls, so an index is valid only as long as the list of custom properties stays unchanged.
 */
#include "omDrawingProperties_o.h"

#include <kernel/KrString.h>

#include <kit/DbSummaryInfo.h>
#include <kit/OdError.h>

#include "base/omWrapperHome.h"

namespace
{
// Pointers to member functions let one getText and one putText serve all five text properties.
typedef OdString (OdDbDatabaseSummaryInfo::*TextGetter)() const;
typedef void (OdDbDatabaseSummaryInfo::*TextSetter)(const OdString&);

OdString od(const QString& text) { return CKrString(text).toOdString(); }
QString qt(const OdString& text) { return CKrString(text).toQString(); }

// Runs change on the drawing's summary and writes it back when change answers 1.
template <class Change>
int changeSummary(OdDbDatabase* database, Change change)
{
  if (database == nullptr)
    return 0;
  try
  {
    OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(database);
    // Any answer but 1 leaves before the write-back, so edits already made on info are dropped
    // with it.
    if (change(*info) != 1)
      return 0;
    oddbPutSummaryInfo(info);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// The counterpart of changeSummary without the write-back; the answer of read is passed on
// unchanged.
template <class Read>
int readSummary(OdDbDatabase* database, Read read)
{
  if (database == nullptr)
    return 0;
  try
  {
    // The temporary smart pointer lives until the full expression ends, so the reference stays
    // valid while read runs.
    return read(*oddbGetSummaryInfo(database));
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int getText(OdDbDatabase* database, QString* out, TextGetter getter)
{
  if (out == nullptr)
    return 0;
  return readSummary(database, [&](const OdDbDatabaseSummaryInfo& info) {
    *out = qt((info.*getter)());
    return 1;
  });
}

int putText(OdDbDatabase* database, const QString& text, TextSetter setter)
{
  // The lambda cannot refuse, so 0 here means no database or a kit error.
  return changeSummary(database, [&](OdDbDatabaseSummaryInfo& info) {
    (info.*setter)(od(text));
    return 1;
  });
}

bool validIndex(const OdDbDatabaseSummaryInfo& info, long index)
{
  // Indexes count from 0: with three properties 0 to 2 pass, -1 and 3 fail. Testing the long
  // before callers cast it to int keeps a large value from wrapping onto a valid index.
  return index >= 0 && index < info.numCustomInfo();
}
} // namespace

omDrawingProperties_o::omDrawingProperties_o(omObject* parent)
{
  setOmParent(parent);
  // Matches the place of omDrawingProperties in the type table of SameByType, counted from 1.
  setOmType(static_cast<omObjectType_e>(116));
}

OdDbDatabase* omDrawingProperties_o::database()
{
  omWrapperHome* document = dynamic_cast<omWrapperHome*>(getOmParent());
  return document != nullptr ? document->GetKrDatabase() : nullptr;
}

int omDrawingProperties_o::IsSame(omDrawingProperties* other)
{
  return other != nullptr && other->getOmParent() == getOmParent() ? 1 : 0;
}

int omDrawingProperties_o::get_Author(QString* text) { return getText(database(), text, &OdDbDatabaseSummaryInfo::getAuthor); }
int omDrawingProperties_o::put_Author(const QString& text) { return putText(database(), text, &OdDbDatabaseSummaryInfo::setAuthor); }
int omDrawingProperties_o::get_Keywords(QString* text) { return getText(database(), text, &OdDbDatabaseSummaryInfo::getKeywords); }
int omDrawingProperties_o::put_Keywords(const QString& text) { return putText(database(), text, &OdDbDatabaseSummaryInfo::setKeywords); }
int omDrawingProperties_o::get_Comments(QString* text) { return getText(database(), text, &OdDbDatabaseSummaryInfo::getComments); }
int omDrawingProperties_o::put_Comments(const QString& text) { return putText(database(), text, &OdDbDatabaseSummaryInfo::setComments); }
int omDrawingProperties_o::get_Title(QString* text) { return getText(database(), text, &OdDbDatabaseSummaryInfo::getTitle); }
int omDrawingProperties_o::put_Title(const QString& text) { return putText(database(), text, &OdDbDatabaseSummaryInfo::setTitle); }
int omDrawingProperties_o::get_Subject(QString* text) { return getText(database(), text, &OdDbDatabaseSummaryInfo::getSubject); }
int omDrawingProperties_o::put_Subject(const QString& text) { return putText(database(), text, &OdDbDatabaseSummaryInfo::setSubject); }

// Adds the property, or overwrites the value when the name exists, so adding the same name twice
// leaves one entry with the second value.
int omDrawingProperties_o::AddCustomProperty(const QString& name, const QString& value)
{
  bool found = false;
  // A failed lookup must stop here, since found would then still be false and lead to the add
  // branch.
  if (HasCustomProperty(name, &found) != 1)
    return 0;
  return changeSummary(database(), [&](OdDbDatabaseSummaryInfo& info) {
    const OdResult status = found ? info.setCustomSummaryInfo(od(name), od(value))
                                  : info.addCustomSummaryInfo(od(name), od(value));
    return status == eOk ? 1 : 0;
  });
}

int omDrawingProperties_o::RemoveCustomProperty(const QString& name)
{
  if (database() == nullptr)
    return 0;
  // The result is not passed on: removing an unknown name also answers 1, and only a missing
  // database gives 0.
  changeSummary(database(), [&](OdDbDatabaseSummaryInfo& info) {
    return info.deleteCustomSummaryInfo(od(name)) == eOk ? 1 : 0;
  });
  return 1;
}

int omDrawingProperties_o::RemoveCustomPropertyAt(long index)
{
  return changeSummary(database(), [&](OdDbDatabaseSummaryInfo& info) {
    // The index is tested first, so the kit call never sees one out of range. Unlike removal by
    // name, a failure here gives 0.
    return validIndex(info, index) && info.deleteCustomSummaryInfo(static_cast<int>(index)) == eOk ? 1 : 0;
  });
}

int omDrawingProperties_o::GetCustomPropertyCount(long* count)
{
  if (count == nullptr)
    return 0;
  return readSummary(database(), [&](const OdDbDatabaseSummaryInfo& info) {
    *count = info.numCustomInfo();
    return 1;
  });
}

// The return value says whether the search ran, *found whether the name is there.
int omDrawingProperties_o::HasCustomProperty(const QString& name, bool* found)
{
  if (found == nullptr)
    return 0;
  return readSummary(database(), [&](const OdDbDatabaseSummaryInfo& info) {
    *found = false;
    const OdString wanted = od(name);
    // Ends at the first match, because *found is part of the loop condition.
    for (int i = 0; i < info.numCustomInfo() && !*found; ++i)
    {
      OdString key, value;
      info.getCustomSummaryInfo(i, key, value);
      *found = key == wanted;
    }
    return 1;
  });
}

int omDrawingProperties_o::GetCustomProperty(const QString& name, QString* value)
{
  if (value == nullptr)
    return 0;
  return readSummary(database(), [&](const OdDbDatabaseSummaryInfo& info) {
    OdString text;
    // The status is not looked at, so the answer is 1 for an unknown name too. HasCustomProperty
    // tells a missing name from an empty value.
    info.getCustomSummaryInfo(od(name), text);
    *value = qt(text);
    return 1;
  });
}

int omDrawingProperties_o::GetCustomPropertyAt(long index, QString* name, QString* value)
{
  if (name == nullptr || value == nullptr)
    return 0;
  return readSummary(database(), [&](const OdDbDatabaseSummaryInfo& info) {
    OdString key, text;
    // Both outputs are written only after this test, so a failed call leaves the caller's strings
    // as they were.
    if (!validIndex(info, index) || info.getCustomSummaryInfo(static_cast<int>(index), key, text) != eOk)
      return 0;
    *name = qt(key);
    *value = qt(text);
    return 1;
  });
}

int omDrawingProperties_o::SetCustomProperty(const QString& name, const QString& value)
{
  if (database() == nullptr)
    return 0;
  // As with removal by name, a refused change is not written back, yet the method answers 1.
  changeSummary(database(), [&](OdDbDatabaseSummaryInfo& info) {
    return info.setCustomSummaryInfo(od(name), od(value)) == eOk ? 1 : 0;
  });
  return 1;
}

int omDrawingProperties_o::SetCustomPropertyAt(long index, const QString& value)
{
  return changeSummary(database(), [&](OdDbDatabaseSummaryInfo& info) {
    OdString key, old;
    // The present name is read first because the setter by index takes name and value together;
    // key then goes back unchanged and only the value is replaced.
    if (!validIndex(info, index) || info.getCustomSummaryInfo(static_cast<int>(index), key, old) != eOk)
      return 0;
    return info.setCustomSummaryInfo(static_cast<int>(index), key, od(value)) == eOk ? 1 : 0;
  });
}
