// The DXF filer of files: objects read their fields from the groups of one
// object read from a file, and write theirs straight to a group writer.
//
// Reading: the reader hands the filer the groups of one object (after its
// group 0); coordinates of a point (x, then y + 10, then z + 20) make one
// item. The filer remembers which items an rd* call read; the others are
// kept with the object (per subclass marker) and written back at the end of
// the same subclass when the object is written in the same family of
// versions (R12, or R2000 and later).
#pragma once

#include "DxfColumnTexts.h"

#include <kit/DbFiler.h>
#include <kit/DxfGroup.h>
#include <kit/DxfGroupWriter.h>

#include <bitset>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class OdDbObject;

// The groups kept for an object, by the subclass they came in ("" before
// the first marker).
struct OdDxfKeptGroups
{
  struct Section
  {
    OdString marker;
    std::vector<OdDxfGroup> groups;
  };
  bool r12 = false;
  std::vector<Section> sections;
  // An entity of its own extrusion: the reals of its file by code, in their
  // order, and the reals it wrote once read. While it writes the same, it
  // writes the file's: turned between its plane and the world at each save,
  // they would move a little each time.
  struct Reals
  {
    std::vector<std::pair<int, double>> file, written;
  };
  std::shared_ptr<const Reals> reals;
};

class OdDxfFileFiler : public OdDbDxfFiler
{
public:
  ODRX_DECLARE_MEMBERS(OdDxfFileFiler);
  OdDxfFileFiler() = default;

  void setDatabase(OdDbDatabase* pDb) { m_pDb = pDb; }
  void setVersion(OdDb::DwgVersion version) { m_version = version; }
  bool isR12() const { return m_version <= OdDb::vAC12; }
  // Filers that read objects at the same time take the lock around the
  // database's handle table (rdObjectId makes ids there).
  void setHandleLock(std::mutex* pLock) { m_pHandleLock = pLock; }

  // --- Reading ---
  // The groups of the object in [begin, end), kept by the caller until the next call.
  void startObject(const OdDxfGroup* begin, const OdDxfGroup* end);
  // Reorders the items into the subclasses of a class that R12 files write
  // without markers: markers and the codes filed under each.
  struct Shape
  {
    std::vector<std::pair<OdString, std::vector<int>>> sections;
  };
  void applyShape(const Shape& shape);
  // The code of the object's handle (the reader takes it): never kept.
  void setHandleCode(int code) { m_handleCode = code; }
  // Hands each group that no rd* call read (outside braces and before the
  // extended data) to read, with the filer at it: an rd* call there reads it.
  void readLeftGroups(const std::function<void(int code)>& read);
  // The groups that no rd* call read, or null when all were read.
  std::shared_ptr<const OdDxfKeptGroups> unreadGroups() const;
  // Whether unreadGroups has any to give (an object's usual case: none).
  bool anyUnread() const;
  // The reals of the object's groups (below code 1000), when it is an
  // entity of an extrusion of its own (else empty).
  std::vector<std::pair<int, double>> ownExtrusionReals() const;
  // Line of the first group of the object, for messages.
  OdUInt64 objectPosition() const { return m_begin && m_begin != m_end ? m_begin->position() : 0; }

  // --- Writing ---
  void setWriter(OdDxfGroupWriter* pWriter) { m_pWriter = pWriter; }
  // R12 files tell a paper-space entity only by its group 67: while set,
  // the entities written say paper space, whatever they hold themselves.
  void setPaperSpace(bool paperSpace) { m_paperSpace = paperSpace; }
  // The linked column texts that multi-line texts join into theirs (null: none).
  void setColumnTexts(const OdDxfColumnTexts* pTexts) { m_pColumnTexts = pTexts; }
  const OdDxfColumnTexts* columnTexts() const { return m_pColumnTexts; }
  // Writes the object's type and the object itself, kept groups included.
  // A table writes its name (group 2) right after its type.
  void writeObject(const OdDbObject* pObject, const OdString& typeName, bool dimStyleHandle = false,
                   const OdString& tableName = OdString());
  // The reals (below code 1000) that writeObject would write, in order, as
  // the object gives them.
  std::vector<std::pair<int, double>> realsWritten(const OdDbObject* pObject, const OdString& typeName,
                                                   bool dimStyleHandle = false, const OdString& tableName = OdString());

  // OdDbFiler
  OdDb::FilerType filerType() const override { return OdDb::kFileFiler; }
  OdDbDatabase* database() const override { return m_pDb; }
  OdDb::DwgVersion dwgVersion(OdDb::MaintReleaseVer* pMaintReleaseVer = nullptr) const override;

  // OdDbDxfFiler
  void seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
  OdUInt64 tell() const override { return m_next; }
  int precision() const override { return m_precision; }
  void setPrecision(int precision) override { m_precision = precision; }

  bool atEOF() override;
  bool atEndOfObject() override;
  bool atExtendedData() override;
  bool atSubclassData(const OdString& subClassName) override;
  int nextItem() override;
  void pushBackItem() override;
  int currentGroupCode() override;

  OdString rdString() override;
  // The current item's text where it lies, read; null (and unread) when it
  // is no text.
  const OdString* rdStringInPlace();
  // The first group of the current item, null when there is none.
  const OdDxfGroup* currentGroup() const
  {
    return m_current < m_items.size() ? &group(m_items[m_current]) : nullptr;
  }
  bool rdBool() override;
  OdInt8 rdInt8() override;
  OdInt16 rdInt16() override;
  OdInt32 rdInt32() override;
  OdInt64 rdInt64() override;
  OdDbHandle rdHandle() override;
  OdDbObjectId rdObjectId() override;
  double rdAngle() override;
  double rdDouble() override;
  void rdPoint2d(OdGePoint2d& value) override;
  void rdPoint3d(OdGePoint3d& value) override;
  void rdBinaryChunk(OdBinaryData& data) override;
  void copyItem(OdDbDxfFiler* pTarget) override;

  void wrName(int groupCode, const OdString& value) override;
  void wrString(int groupCode, const OdString& value) override;
  void wrBool(int groupCode, bool value) override;
  void wrInt8(int groupCode, OdInt8 value) override;
  void wrInt16(int groupCode, OdInt16 value) override;
  void wrInt32(int groupCode, OdInt32 value) override;
  void wrInt64(int groupCode, OdInt64 value) override;
  void wrHandle(int groupCode, const OdDbHandle& value) override;
  void wrObjectId(int groupCode, const OdDbObjectId& value) override;
  void wrAngle(int groupCode, double value, int precision = kDfltPrec) override;
  void wrDouble(int groupCode, double value, int precision = kDfltPrec) override;
  void wrPoint2d(int groupCode, const OdGePoint2d& value, int precision = kDfltPrec) override;
  void wrPoint3d(int groupCode, const OdGePoint3d& value, int precision = kDfltPrec) override;
  void wrBinaryChunk(int groupCode, const OdUInt8* bytes, OdUInt32 numBytes) override;
  using OdDbDxfFiler::wrBinaryChunk;
  void wrSubclassMarker(const OdString& subClassName) override;
  void writeXDataStart() override;
  void writeRb(const OdResBuf* pRb) override;

private:
  struct Item
  {
    OdUInt32 first;  // index of the first group (kSynthetic: a made marker)
    OdUInt16 count;  // groups in the item
    OdInt16 pad = 0;
    int code;
    bool read;
  };
  const OdDxfGroup& group(const Item& item, int k = 0) const;
  Item* current();
  void markRead();
  OdInt64 integerOf(const OdDxfGroup& g) const;
  // Whether an R12 file takes a group of the code.
  bool keepForR12(int code) const;
  bool pairScatteredCoordinates(const OdDxfGroup* begin, OdUInt32 n);
  bool admit(int code);
  void flushKept(bool all);

  OdDbDatabase* m_pDb = nullptr;
  OdDb::DwgVersion m_version = OdDb::kDHL_CURRENT;
  int m_precision = kDfltPrec;

  // reading
  const OdDxfGroup* m_begin = nullptr;
  const OdDxfGroup* m_end = nullptr;
  std::vector<Item> m_items;
  std::vector<OdDxfGroup> m_synthetic;
  std::vector<OdDxfGroup> m_paired; // the groups with coordinates paired, when a writer scattered them
  bool m_extrusion = false;         // the object has a point of group 210
  bool isUnread(const Item& item) const;
  size_t m_next = 0;
  int m_handleCode = 5;
  size_t m_current = size_t(-1);
  std::mutex* m_pHandleLock = nullptr;
  OdUInt64 m_lastHandle = 0; // the handle last made an id under the lock, and its id
  OdDbObjectId m_lastId;

  // writing
  OdDxfGroupWriter* m_pWriter = nullptr;
  const OdDxfKeptGroups* m_pKept = nullptr;
  std::vector<bool> m_keptDone;
  OdString m_subclass;
  std::bitset<1072> m_written;
  // (the codes written matter for the kept groups and to R12 only)
  bool notesWritten() const { return m_pKept || isR12(); }
  bool m_dimStyleHandle = false;
  bool m_tableName = false;
  bool m_inXData = false;
  bool m_paperSpace = false;
  const OdDxfColumnTexts* m_pColumnTexts = nullptr;
  // the column section of a multi-line text's extended data, edited as it is written
  struct ColumnsEdit
  {
    bool on = false, drop = false, inAcad = false, inColumns = false;
    const OdDxfColumnTexts::Made* pMade = nullptr; // the made texts, until their section is written
  };
  ColumnsEdit m_columnsEdit;
  void startColumnsEdit(const OdDbObject* pObject);
  void writeMadeSection();
  void finishColumnsEdit();
  bool m_flatKept = false; // an entity in R12 form: its kept groups against all it wrote
  std::vector<std::pair<int, double>>* m_pCapture = nullptr; // reals noted instead of written
  const OdDxfKeptGroups::Reals* m_pFileReals = nullptr;      // the file's reals written for the object's
  std::vector<bool> m_realsUsed;
  double fileReal(int code, double value);
  // the filer that realsWritten writes through, kept for the next object
  struct Capture;
  std::shared_ptr<Capture> m_pCaptureFiler;
  void writeObjectAsIs(const OdDbObject* pObject, const OdString& typeName, bool dimStyleHandle,
                       const OdString& tableName);
};
// Notes the reals an entity of its own extrusion writes once read (see
// OdDxfKeptGroups::Reals), the file's noted with its kept groups.
void odDxfNoteRealsWritten(OdDxfFileFiler* pFiler, OdDbObject* pObject);
typedef OdSmartPtr<OdDxfFileFiler> OdDxfFileFilerPtr;

// The groups the file reader kept with an object (null when none).
std::shared_ptr<const OdDxfKeptGroups> odDxfKeptGroups(const OdDbObject* pObject);
void odDxfSetKeptGroups(const OdDbObject* pObject, std::shared_ptr<const OdDxfKeptGroups> groups);
// A copy's kept groups with the handles they name passed through handleOf
// (0 names none).
void odDxfTranslateKeptHandles(const OdDbObject* pObject, const std::function<OdUInt64(OdUInt64)>& handleOf);
