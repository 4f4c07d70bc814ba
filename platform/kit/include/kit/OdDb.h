// Enumerations of the drawing database shared by its classes.
#pragma once

#include <kit/OdStreamBuf.h> // OdDb::FilerSeekType

namespace OdDb
{
// How an object is open. kNotOpen only describes a closed database object.
enum OpenMode { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };

// What a filer is used for; objects may file differently for each.
enum FilerType
{
  kFileFiler = 0,
  kCopyFiler = 1,
  kUndoFiler = 2,
  kBagFiler = 3,
  kIdXlateFiler = 4,
  kPageFiler = 5,
  kDeepCloneFiler = 6,
  kIdFiler = 7,
  kPurgeFiler = 8,
  kWblockCloneFiler = 9
};

// The kinds of drawing file writeFile writes.
enum SaveType
{
  kDwg = 0,
  kDxf = 1,
  kDxb = 2
};

// Drawing format versions.
enum DwgVersion
{
  kDHL_MC0_0 = 0,
  kDHL_AC1_2 = 1,
  kDHL_AC1_40 = 2,
  kDHL_AC1_50 = 3,
  kDHL_AC2_20 = 4,
  kDHL_AC2_10 = 5,
  kDHL_AC2_21 = 6,
  kDHL_AC2_22 = 7,
  kDHL_1001 = 8,
  kDHL_1002 = 9,
  kDHL_1003 = 10,
  kDHL_1004 = 11,
  kDHL_1005 = 12,
  kDHL_1006 = 13,
  kDHL_1007 = 14,
  kDHL_1008 = 15,
  kDHL_1009 = 16,
  kDHL_1010 = 17,
  kDHL_1011 = 18,
  kDHL_1012 = 19,
  kDHL_1013 = 20,
  kDHL_1014 = 21,
  kDHL_1500 = 22,
  kDHL_1015 = 23,
  kDHL_1800a = 24,
  kDHL_1800 = 25,
  kDHL_2100a = 26,
  kDHL_1021 = 27,
  kDHL_2400a = 28,
  kDHL_1024 = 29,
  kDHL_2700a = 30,
  kDHL_1027 = 31,
  kDHL_3200a = 32,
  kDHL_1032 = 33,
  kDHL_CURRENT = kDHL_1032,
  kDHL_Unknown = 32766,
  kDHL_Max = 32767,

  vAC09 = kDHL_1009,
  vAC10 = kDHL_1010,
  vAC12 = kDHL_1011,
  vAC13 = kDHL_1012,
  vAC14 = kDHL_1014,
  vAC15 = kDHL_1015,
  vAC18 = kDHL_1800,
  vAC21 = kDHL_1021,
  vAC24 = kDHL_1024,
  vAC27 = kDHL_1027,
  vAC32 = kDHL_1032
};

enum MaintReleaseVer
{
  kMRelease0 = 0,
  kMRelease1 = 1,
  kMRelease2 = 2,
  kMRelease3 = 3,
  kMRelease4 = 4,
  kMRelease5 = 5,
  kMRelease6 = 6,
  kMReleaseCurrent = kMRelease0
};

// How cloning treats a record whose name exists in the destination.
enum DuplicateRecordCloning
{
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,
  kDrcReplace = 2,
  kDrcXrefMangleName = 3,
  kDrcMangleName = 4,
  kDrcUnmangleName = 5
};

// How loading a line type file treats a line type whose name the drawing
// has already: refused (eDuplicateRecordName), kept as it is, or replaced.
enum DuplicateLinetypeLoading
{
  kDltNotApplicable = 0,
  kDltIgnore = 1,
  kDltReplace = 2
};

// The operation a deep clone belongs to.
enum DeepCloneType
{
  kDcCopy = 0,
  kDcExplode = 1,
  kDcBlock = 2,
  kDcXrefBind = 3,
  kDcSymTableMerge = 4,
  kDcInsert = 6,
  kDcWblock = 7,
  kDcObjects = 8,
  kDcXrefInsert = 9,
  kDcInsertCopy = 10,
  kDcWblkObjects = 11
};

// The state of an external reference.
enum XrefStatus
{
  kXrfNotAnXref = 0,
  kXrfResolved = 1,
  kXrfUnloaded = 2,
  kXrfUnreferenced = 3,
  kXrfFileNotFound = 4,
  kXrfUnresolved = 5
};

// The drawing's units system (MEASUREMENT): which pattern and line type
// files apply.
enum MeasurementValue { kEnglish = 0, kMetric = 1 };
}
