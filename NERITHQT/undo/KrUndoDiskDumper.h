// The spill file of an undo controller: records moved out of memory into a
// private temporary file and read back, newest first, within a budget.
#pragma once

#include <kit/OdArray.h>
#include <kit/OdPlatform.h>

#include <QString>

#include <list>
#include <memory>
#include <vector>

class QTemporaryFile;

// The 32-bit fields of undo records and of the spill file, little-endian.
void KrUndoPutUInt32(unsigned char* out, OdUInt32 value);
OdUInt32 KrUndoGetUInt32(const unsigned char* in);

class CKrUndoDiskDumper
{
public:
  typedef OdArray<unsigned char> Record;
  enum _Mode { kDump = 0, kLoad = 1 };

  CKrUndoDiskDumper();
  ~CKrUndoDiskDumper();
  CKrUndoDiskDumper(const CKrUndoDiskDumper&) = delete;
  CKrUndoDiskDumper& operator=(const CKrUndoDiskDumper&) = delete;

  // The memory budget of a load pass, in bytes (each record is charged
  // recordMemory of its length).
  void SetLoadingLimit(unsigned limit);

  // A dump pass is Begin(kDump), PushRecord oldest first, End(); a load pass
  // is Begin(kLoad), PopRecord while HasLoadedRecords, End(). Begin is false
  // when the pass cannot run (ErrorString says why): nothing has changed. A
  // load pass that finds the file damaged keeps the records it read before
  // (the newest) and gives up every older one: LostRecords counts them.
  bool Begin(_Mode mode);
  // Takes the record over (its buffer is moved, not copied).
  void PushRecord(Record& record);
  // False when the records of a dump pass could not be written: the file is
  // as it was before the pass and TakeUnwritten hands them back.
  bool End();
  // The oldest record loaded.
  Record PopRecord();
  std::list<Record> TakeUnwritten();

  bool IsEmpty() const { return m_recordCount == 0; }
  bool HasLoadedRecords() const { return !m_pending.empty(); }
  int RecordCount() const { return m_recordCount; }
  // Records given up by the last pass because the file could not be read.
  int LostRecords() const { return m_lostRecords; }
  // recordMemory of the newest record in the file; 0 when it holds none.
  unsigned NewestRecordMemory() const;
  // Removes the file; the next pass makes a new one.
  void Clear();

  // The path of the file, empty while there is none.
  QString FileName() const;
  // What went wrong in the last pass that failed, with the file's name.
  QString ErrorString() const { return m_error; }

  static unsigned recordMemory(unsigned n) { return n + 40; }
  // The folder the file is made in: the current profile's temporary folder,
  // when it exists, belongs to the user and no one else can write to it;
  // empty otherwise.
  static QString DumpFolder();

private:
  // A record kept in the file: its length and a check of its bytes.
  struct Stored
  {
    OdUInt32 length;
    OdUInt64 check;
  };

  bool CreateDumpFile();
  bool Load();
  bool Dump();
  // format holds %1 for the file's name and may hold %2 for the detail.
  void Fail(const QString& format, const QString& detail = QString());
  // Gives up every record still in the file.
  void DropFile();
  static OdUInt64 Check(const unsigned char* data, OdUInt32 length);

  std::unique_ptr<QTemporaryFile> m_pFile;
  std::list<Record> m_pending;
  _Mode m_mode = kDump;
  int m_recordCount = 0;
  unsigned m_loadingLimit = 0;
  // The records in the file, oldest first, and the size they take.
  std::vector<Stored> m_stored;
  OdUInt64 m_storedSize = 0;
  int m_lostRecords = 0;
  QString m_error;
};
