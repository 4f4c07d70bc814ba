// The layers of a drawing as the layer command, its dialog and the layer
// control change them. Each change checks first and tells why it refuses;
// nothing is half applied.
#pragma once

#include <kit/CmColor.h>
#include <kit/DbDatabase.h>
#include <kit/DbLayerTable.h>

#include <QString>

#include <vector>

struct CKrLayerState
{
  QString name;
  bool current = false;
  bool on = true;
  bool frozen = false;
  bool locked = false;
  bool plot = true;
  OdCmColor color;
  QString linetype;
  int lineWeight = -3;
  QString description;
};

class CKrLayerTable
{
public:
  explicit CKrLayerTable(OdDbDatabase* database) : m_database(database) {}

  // Why a new layer cannot have the name (empty when it can): empty, longer
  // than 255 characters, characters the format forbids, or a name in use.
  QString NewNameProblem(const QString& name) const;
  // The layer of the name, case ignored; null when there is none.
  OdDbObjectId Find(const QString& name) const;
  std::vector<CKrLayerState> List() const;
  bool State(const QString& name, CKrLayerState& state) const;
  // Whether any entity of any block (model and sheets included) is on it.
  bool IsInUse(const OdDbObjectId& layerId) const;

  // The operations answer false with the reason filled when they refuse.
  bool Create(const QString& name, QString& reason);
  // Makes the layer when it is missing, then sets it current.
  bool Make(const QString& name, QString& reason);
  bool SetCurrent(const QString& name, QString& reason);
  bool SetOn(const QString& name, bool on, QString& reason);
  bool SetFrozen(const QString& name, bool frozen, QString& reason);
  bool SetLocked(const QString& name, bool locked, QString& reason);
  bool SetPlot(const QString& name, bool plot, QString& reason);
  bool SetColor(const QString& name, const OdCmColor& color, QString& reason);
  // The line type must be loaded in the drawing.
  bool SetLinetype(const QString& name, const QString& linetype, QString& reason);
  bool SetLineWeight(const QString& name, int lineWeight, QString& reason);
  bool Rename(const QString& name, const QString& newName, QString& reason);
  // Refuses layer 0, DEFPOINTS, the current layer and a layer in use.
  bool Delete(const QString& name, QString& reason);

  // The standard line weights, in hundredths of a millimetre, then
  // ByLayer (-1), ByBlock (-2) and Default (-3) are not among them.
  static const std::vector<int>& LineWeights();
  static QString LineWeightText(int lineWeight);
  // "1" for an index, "ByLayer", "ByBlock" or "R,G,B".
  static QString ColorText(const OdCmColor& color);

private:
  OdDbLayerTableRecordPtr openLayer(const QString& name, QString& reason, bool write) const;

  OdDbDatabase* m_database;
};
