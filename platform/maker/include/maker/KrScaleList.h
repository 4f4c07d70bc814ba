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
  // The index of the scale of that name (case ignored), or -1.
  int IndexOf(const QString& name) const;
  // False when no scale has that name.
  bool Remove(const QString& name);
  // Why the scale cannot join the list (an empty name, a name in use by a
  // scale other than the one at index `except`, units not above zero);
  // empty when it can.
  QString Refusal(const Scale& scale, int except = -1) const;
  bool operator==(const CKrScaleList& other) const;
  bool operator!=(const CKrScaleList& other) const { return !(*this == other); }

private:
  std::vector<Scale> m_scales;
};
