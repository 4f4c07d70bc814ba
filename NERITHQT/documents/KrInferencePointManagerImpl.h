// The inference points of each registered drawing: point entities on a
// locked layer, marked with their own extended data, that a point prompt
// may track to.
#pragma once

#include <kernel/KrInferencePointManager.h>

#include <kit/DbObjectId.h>

#include <map>
#include <vector>

class CKrInferencePointManagerImpl : public CKrInferencePointManager
{
public:
  // Registers the drawing with no points; nothing when it is known.
  void AddDatabase(const OdDbDatabase* database);
  // Forgets the drawing and its ids; its entities stay in the drawing.
  void RemoveDatabase(const OdDbDatabase* database);
  // The ids of the drawing's points in creation order; false and null when
  // the drawing is not registered.
  bool GetEntities(const OdDbDatabase* database, std::vector<OdDbObjectId>** ids);

  void Add(const OdDbDatabase* database, const OdGePoint3d& position) override;
  void AddTempPoints(const OdDbDatabase* database, const CKrView* view, CKrHitTestInfo* hitTest) override;
  void Clear(const OdDbDatabase* database) override;
  void Show(const OdDbDatabase* database, const CKrView* view) override;
  void Hide(const OdDbDatabase* database) override;
  // Removes the dictionary older drawings keep their points in.
  void Erase(const OdDbDatabase* database);

private:
  std::map<const OdDbDatabase*, std::vector<OdDbObjectId>> m_points;
};
