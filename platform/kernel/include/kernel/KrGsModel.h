// The display model of a drawing: what the graphics system keeps of it.
#pragma once

#include <kit/DbObjectId.h>

class OdDbDatabase;

class CKrGsModel
{
public:
  virtual ~CKrGsModel() = default;

  // Lets go of the display data held for the database; it is built again on
  // the next regeneration.
  virtual void ReleaseDisplayData(const OdDbDatabase* database) = 0;
  // Changes how the objects are shown: the display state from is replaced
  // by to (reference editing fades what is not edited); giving the two the
  // other way round takes the change back. Nothing by default.
  virtual void SetDisplayState(const OdDbObjectIdArray& ids, unsigned int from, unsigned int to) {}
};
