// The list of annotation and viewport scales offered to the user, kept as
// "scalelist.xml" in the user's support folder.
#pragma once

#include <kernel/KrString.h>

#include <QString>

#include <vector>

class CKrScaleList
{
public:
  struct Scale
  {
    QString name;
    double paperUnits = 1.0;
    double drawingUnits = 1.0;
  };

  // The scales a new user starts with.
  static CKrScaleList CreateDefault();
  // Reads a list written by SaveScaleList; false when the file cannot be read or is not one.
  bool LoadScaleList(const QString& path);
  // Writes the list, creating the folder; false when it cannot be written.
  bool SaveScaleList(const QString& path) const;

  const std::vector<Scale>& Scales() const { return m_scales; }
  void Add(const Scale& scale) { m_scales.push_back(scale); }

private:
  std::vector<Scale> m_scales;
};
