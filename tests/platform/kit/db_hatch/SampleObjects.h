// Objects of the sample drawings: their groups as the group reader gives
// them, filed into an object of ours through a memory filer as the file
// reader would (angles in radians), and what the object files back.
#pragma once

#include <kit/DbDatabase.h>
#include <kit/DbObject.h>
#include <kit/DbMemoryFiler.h>
#include <kit/DxfGroup.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

struct SampleObject
{
  std::string file;
  OdDb::DwgVersion version = OdDb::kDHL_Unknown;
  size_t index = 0;                 // group index of its 0 group
  std::vector<OdDxfGroup> groups;   // after its 0 group
  std::string where() const { return file + " at group " + std::to_string(index); }
};

// The objects of that type (group 0 value) in the files under the shared
// samples folder (paths relative to it); R12 files and files the group
// reader refuses give none.
std::vector<SampleObject> sampleObjects(const std::string& type, const std::vector<std::string>& files);
// Every DXF file under the shared samples folder, relative to it.
std::vector<std::string> allSampleFiles();

// Reads the sample into the object (added to the database under its
// handle) with dxfIn; the codes in angleCodes are handed over in radians.
OdResult readSample(const SampleObject& sample, OdDbObject* pObject, OdDbDatabase* pDb,
                    const std::set<int>& angleCodes);
// Files the object out (dxfOut, the sample's version) and compares the
// groups from the first subclass marker on (or from the marker named) with
// the sample's, numbers as numbers; an empty text when they are equal, else
// the first difference.
std::string compareWithSample(const SampleObject& sample, const OdDbObject* pObject, OdDbDatabase* pDb,
                              const std::set<int>& angleCodes, const std::string& fromMarker = std::string());
