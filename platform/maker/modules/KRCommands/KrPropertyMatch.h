// The properties one entity gives another.
#pragma once

class OdDbEntity;

// Which properties are taken.
struct CKrMatchSettings
{
  bool color = true;
  bool layer = true;
  bool linetype = true;
  bool linetypeScale = true;
  bool lineWeight = true;
  bool thickness = true;
  bool text = true;      // a text's style and height, for texts
  bool dimension = true; // a dimension's style and settings, for dimensions
};

// Gives the destination (open for write) the source's properties of the
// settings; those a destination has not (thickness, text, dimension) stay.
void KrMatchProperties(const OdDbEntity* source, OdDbEntity* destination, const CKrMatchSettings& settings);
