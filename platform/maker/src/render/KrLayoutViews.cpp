/*
 * Swaps a view's camera and extents as the drawing's current layout changes. Follow finds the
 * sheet shown, stores the view being left under the old layout's id and puts back the one stored
 * for the new, with the null id standing for the model. The sheet's id is remembered with the
 * state it was found in, so the layout is opened again only when that state changes.
 */
#include "KrLayoutViews.h"

#include "KrSheetPainting.h"

#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbLayout.h>

#include <algorithm>

OdDbObjectId CKrLayoutViews::ShownSheet(OdDbDatabase* database)
{
  if (!database)
    return OdDbObjectId();
  const OdDbObjectId layoutId = database->currentLayoutId();
  if (layoutId.isNull())
    return OdDbObjectId();
  OdDbObjectPtr object = layoutId.openObject();
  const OdDbLayout* layout = OdDbLayout::cast(object.get()).get();
  if (!layout || layout->modelType() || layout->getBlockTableRecordId() == database->getModelSpaceId())
    return OdDbObjectId();
  return layoutId;
}

OdDbObjectId CKrLayoutViews::shownSheet(OdDbDatabase* database)
{
  if (!database)
    return OdDbObjectId();
  // Marks differ between drawings, so a drawing made where another was is asked anew.
  const OdUInt64 mark = OdDbDatabaseObjects::layoutsMark(database);
  const OdDbObjectId current = database->currentLayoutId();
  // The key is compared, not the answer, so a null sheet (the model) is remembered as well.
  if (m_asked.database != database || m_asked.mark != mark || m_asked.current != current)
    m_asked = Asked{database, mark, current, ShownSheet(database)};
  return m_asked.sheet;
}

CKrLayoutViews::Kept CKrLayoutViews::keep(const CKrViewImpl& view)
{
  Kept kept;
  kept.position = view.position();
  kept.target = view.target();
  kept.up = view.upVector();
  kept.fieldWidth = view.fieldWidth();
  kept.fieldHeight = view.fieldHeight();
  kept.projection = view.isPerspective() ? CKrView::kPerspective : CKrView::kParallel;
  kept.extents = view.LastWorldExtents(); // as last read: reading them again may switch the layout
  return kept;
}

void CKrLayoutViews::restore(const Kept& kept, CKrViewImpl& view)
{
  view.setView(kept.position, kept.target, kept.up, kept.fieldWidth, kept.fieldHeight, kept.projection);
  view.SetWorldExtents(kept.extents);
}

bool CKrLayoutViews::Follow(OdDbDatabase* database, CKrViewImpl& view, int width, int height)
{
  const OdDbObjectId shown = shownSheet(database);
  // A null m_shown can mean the model or nothing yet; m_following tells them apart, so the first
  // call returns true even for the model.
  if (m_following && shown == m_shown)
    return false;
  // Must come before m_shown changes, or the old view would be stored under the new layout.
  if (m_following)
    m_views[(OdDbStub*)m_shown] = keep(view);
  m_following = true;
  m_shown = shown;
  const auto found = m_views.find((OdDbStub*)shown);
  if (found != m_views.end())
  {
    restore(found->second, view);
    return true;
  }
  if (!shown.isNull())
  {
    // A sheet seen for the first time: its paper, from above.
    view.setView(OdGePoint3d(0.0, 0.0, 1.0), OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, 1.0, 1.0);
    view.SetWorldExtents(KrSheetPainting::paperExtents(database, shown));
    // A window not yet laid out can be 0 pixels wide or high; it counts as 1.
    view.ZoomExtents(std::max(width, 1), std::max(height, 1));
  }
  return true;
}

void CKrLayoutViews::Clear()
{
  m_views.clear();
  m_shown = OdDbObjectId();
  // Without this, the next Follow would store the former drawing's view in the emptied map.
  m_following = false;
  m_asked = Asked();
}
