/*
 * Keeps undo records in a list used as a stack and can save that stack to a folder or read it
 * back. Each record is one byte array: a 4-byte option word, then the data copied from the
 * caller's stream; the files hold exactly these bytes. pushData and popData work on the newest
 * end, and LoadData appends there too. StoreData builds a complete new folder first and swaps it
 * in by renaming, so the target does not show a half-written stack.
 */
#include "undo/XeUndoControllerImpl.h"

#include "undo/KrUndoControllerImpl.h"
#include "undo/KrUndoDiskDumper.h"

#include <kit/KrExtensions.h>
#include <kit/OdError.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

ODRX_CONS_DEFINE_MEMBERS(CXeUndoControllerImpl, CKrUndoController, CXeUndoControllerImpl)

namespace
{
QString recordFile(const QString& folder, int number)
{
  return folder + QLatin1Char('/') + QString::number(number) + QStringLiteral(".und");
}

// The whole record, flushed to the disk before the folder is put in place.
bool writeRecord(const QString& path, const CXeUndoControllerImpl::Record& record)
{
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  const qint64 size = qint64(record.size());
  // flush hands Qt's buffer to the system and fsync sends it on to the disk; both are needed
  // before the rename may count on the content.
  const bool ok = (size == 0 || file.write(reinterpret_cast<const char*>(record.asArrayPtr()), size) == size) &&
                  file.flush() && ::fsync(file.handle()) == 0;
  file.close();
  // The error is read after close, so a failure while closing counts too.
  return ok && file.error() == QFileDevice::NoError;
}

// Moves the new folder into the target's place; an old target goes into
// the holding folder first and comes back when the move fails.
bool swapIn(const QString& fresh, const QString& target, const QString& parent, const QString& name)
{
  const QFileInfo old(target);
  // exists follows a symbolic link and is false for one that leads nowhere; the second test
  // catches that link, so it is parked like a folder.
  if (!old.exists() && !old.isSymLink())
    return QDir().rename(fresh, target);
  // Made beside the target so that the renames stay within one folder tree. Its destructor deletes
  // it with whatever it still holds.
  QTemporaryDir hold(parent + QLatin1Char('/') + name + QStringLiteral(".old-XXXXXX"));
  if (!hold.isValid())
    return false;
  const QString parked = hold.path() + QLatin1Char('/') + name;
  if (!QDir().rename(target, parked))
    return false;
  if (QDir().rename(fresh, target))
    return true; // the holding folder goes with the old records
  // Must happen before hold is destroyed, or the old records would be deleted with the holding
  // folder.
  QDir().rename(parked, target);
  return false;
}
}

CXeUndoControllerImpl::CXeUndoControllerImpl() = default;

CXeUndoControllerImpl::~CXeUndoControllerImpl() = default;

// Takes length bytes from the stream's current position, not from its start. A length of 100 makes
// a record of 104 bytes.
void CXeUndoControllerImpl::pushData(OdStreamBuf* pStream, OdUInt32 length, OdUInt32 options)
{
  if (!pStream)
    throw OdError(eNullObjectPointer);
  const OdUInt64 from = pStream->tell();
  // The first test keeps the subtraction from wrapping below zero; adding from and length instead
  // could overflow.
  if (pStream->length() < from || pStream->length() - from < length)
    throw OdError(eEndOfFile);
  if (length > 0xFFFFFFFFu - 4)
  {
    // Past what a record can hold: the undo before it cannot be kept either.
    clearData();
    KrUndoWriteLine(KrUndoTruncatedText());
    throw OdError(eOutOfMemory);
  }
  Record record(length + 4);
  record.resize(length + 4);
  // The stream writes straight into the record's buffer, so the array must have its full size
  // before this.
  OdStaticRxObject<OdFlatMemStream> out(record.asArrayPtr(), record.size());
  unsigned char word[4];
  KrUndoPutUInt32(word, options);
  out.putBytes(word, 4);
  pStream->copyDataTo(&out, from, from + length);
  m_records.push_back(std::move(record));
}

bool CXeUndoControllerImpl::hasData() const { return !m_records.empty(); }

// Returns the option word and writes the rest to the stream. The record is removed last, so an
// exception during the copy leaves it on the stack.
OdUInt32 CXeUndoControllerImpl::popData(OdStreamBuf* pStream)
{
  if (m_records.empty())
    throw OdError(eEndOfFile);
  if (!pStream)
    throw OdError(eNullObjectPointer);
  Record& record = m_records.back();
  OdStaticRxObject<OdFlatMemStream> in(record.asArrayPtr(), record.size());
  unsigned char word[4];
  in.getBytes(word, 4);
  in.copyDataTo(pStream, 4, record.size());
  m_records.pop_back();
  return KrUndoGetUInt32(word);
}

OdRxIteratorPtr CXeUndoControllerImpl::newRecordStackIterator() const { return OdRxIteratorPtr(); }

void CXeUndoControllerImpl::clearData() { m_records.clear(); }

// The setting is kept by the database extension, not here; without one the call does nothing and
// the query below answers false.
void CXeUndoControllerImpl::EnablePermanentUndo(bool enable)
{
  if (CKrDbExtension* hook = GetKrDbExtension())
    hook->EnablePermanentUndo(enable);
}

bool CXeUndoControllerImpl::IsPermanentUndoEnabled() const
{
  const CKrDbExtension* hook = GetKrDbExtension();
  return hook && hook->IsPermanentUndoEnabled();
}

bool CXeUndoControllerImpl::StoreData(const CKrString& folder, CKrDatabase*)
{
  const QString path = folder.toQString();
  if (path.isEmpty())
    return false;
  // cleanPath drops a trailing slash, which would leave the file name empty: "/a/undo/" gives the
  // parent "/a" and the name "undo".
  const QFileInfo info(QDir::cleanPath(QDir::fromNativeSeparators(path)));
  const QString target = info.absoluteFilePath();
  const QString parent = info.absolutePath();
  const QString name = info.fileName();
  // Only a folder is replaced, never a file that stands in its place.
  const QFileInfo existing(target);
  if (name.isEmpty() || (existing.exists() && !existing.isDir()) || !QDir().mkpath(parent))
    return false;
  // Beside the target, so that a rename can put it in place. Any early return below deletes it
  // with the files written so far.
  QTemporaryDir fresh(parent + QLatin1Char('/') + name + QStringLiteral(".new-XXXXXX"));
  if (!fresh.isValid())
    return false;
  int number = 1;
  // An empty stack writes no files but still replaces the target with an empty folder, which
  // LoadData reads as a success without records.
  for (const Record& record : m_records)
    if (!writeRecord(recordFile(fresh.path(), number++), record))
      return false;
  if (!swapIn(fresh.path(), target, parent, name))
    return false;
  // The folder now stands under the target's name and has to outlive this object.
  fresh.setAutoRemove(false);
  return true;
}

bool CXeUndoControllerImpl::LoadData(const CKrString& folder, CKrDatabase*)
{
  const QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder.toQString()));
  if (path.isEmpty() || !QFileInfo(path).isDir())
    return false;
  // A gap ends the run: with 1.und, 2.und and 4.und, two records are loaded and the result is
  // true.
  for (int number = 1;; ++number)
  {
    QFile file(recordFile(path, number));
    if (!file.exists())
      return true;
    if (!file.open(QIODevice::ReadOnly))
      return false;
    // A record holds at least its option word.
    const qint64 size = file.size();
    // The upper bound keeps the casts to OdUInt32 exact. A file of just 4 bytes is a record with
    // options and no data.
    if (size < 4 || size > qint64(0xFFFFFFFFu))
      return false;
    Record record{};
    record.reserve(OdUInt32(size));
    record.resize(OdUInt32(size));
    if (file.read(reinterpret_cast<char*>(record.asArrayPtr()), size) != size)
      return false;
    m_records.push_back(std::move(record));
  }
}

// These four notices change nothing: the stack is altered only by pushData, popData, clearData and
// LoadData.
void CXeUndoControllerImpl::undoWriteStarted(OdDbDatabase*, OdDbDwgFiler*) {}
void CXeUndoControllerImpl::undoWriteFinished(OdDbDatabase*, OdDbDwgFiler*) {}
void CXeUndoControllerImpl::redoWriteStarted(OdDbDatabase*, OdDbDwgFiler*) {}
void CXeUndoControllerImpl::redoWriteFinished(OdDbDatabase*, OdDbDwgFiler*) {}
