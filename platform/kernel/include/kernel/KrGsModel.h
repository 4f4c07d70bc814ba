// The display model of a drawing: what the graphics system keeps of it.
#pragma once

class OdDbDatabase;

class CKrGsModel
{
public:
  virtual ~CKrGsModel() = default;

  // Lets go of the display data held for the database; it is built again on
  // the next regeneration.
  virtual void ReleaseDisplayData(const OdDbDatabase* database) = 0;
};
