// What a database keeps from the file it was read from, for the writer,
// and the entry points of the reader and writer.
#pragma once

#include <kit/DbDatabase.h>
#include <kit/DxfGroup.h>

#include <set>
#include <string>
#include <vector>

class OdDbAuditInfo;
class OdDbHostAppProgressMeter;

struct OdDxfFileState
{
  OdDb::DwgVersion version = OdDb::kDHL_CURRENT;
  // the version of the last writeFile; kDHL_Unknown before the first
  OdDb::DwgVersion savedVersion = OdDb::kDHL_Unknown;
  OdString fileName;
  OdString codePage;
  // the code page the caller had the texts read in, not replaced by the
  // file's own; CP_UNDEFINED when none was given
  OdCodePageId readCodePage = CP_UNDEFINED;
  // the groups of the CLASSES section and of the sections kept raw, of a
  // file of the family r12
  bool r12 = false;
  std::vector<OdDxfGroup> classes;
  struct RawSection
  {
    OdString name;
    std::vector<OdDxfGroup> groups;
  };
  std::vector<RawSection> rawSections;
  // header variables the list does not know that the file gave as 2-D points
  std::set<std::wstring> header2d;
};

// The state of the database (made on first use).
OdDxfFileState& odDxfFileState(OdDbDatabase* pDb);
const OdDxfFileState* odDxfFileStateIfAny(const OdDbDatabase* pDb);

// Reads a DXF file (ASCII or binary) into the empty database; with audit
// information, recovers.
void odDxfReadFile(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAudit);
// The meter of the read under way on this thread (null: none), set by the
// host services around a read: the reader gives it a limit of 100 and one
// step for each hundredth of the file's bytes read.
OdDbHostAppProgressMeter*& odDxfReadMeter();
// Writes the database as a DXF file of the version.
void odDxfWriteFile(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDb::DwgVersion version, bool binary, int precision);

// "AC1015" for OdDb::vAC15 ...; the version of a text (an older version of
// the same family for texts between).
OdString odDxfVersionText(OdDb::DwgVersion version);
OdDb::DwgVersion odDxfVersionOf(const OdString& acadVersion);
