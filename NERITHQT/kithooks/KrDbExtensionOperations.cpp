// The database hook's operations on drawings: file names, purge protection,
// layout and plot-settings forwards, object events, reference checks, the
// display view and highlighting.
#include "KrDDExtensionImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrConstraintUtils.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrFileData.h>
#include <kernel/KrObjectManager.h>
#include <kernel/KrReactors.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUtils.h>

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayout.h>
#include <kit/DbPlotSettingsValidator.h>
#include <kit/DbSubentId.h>
#include <kit/DbXrefGraph.h>
#include <kit/ResBuf.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <set>

namespace
{
// Null for a null pointer as well as for a database of another class, so testing the result also
// covers a null pDb.
CKrDatabase* krDatabase(OdDbDatabase* pDb) { return dynamic_cast<CKrDatabase*>(pDb); }

// The length is passed along, so the conversion does not look for a terminator. od() goes through
// c_str() instead and ends the text at the first null character.
QString q(const OdString& s) { return QString::fromWCharArray(s.c_str(), s.getLength()); }
OdString od(const QString& s) { return OdString(s.toStdWString().c_str()); }

// Later duplicates stay: removing A from [A, B, A] leaves [B, A]. An id that is not in the array
// changes nothing.
void removeFirst(OdDbObjectIdArray& ids, const OdDbObjectId& id)
{
  for (unsigned int i = 0; i < ids.size(); ++i)
    if (ids[i] == id)
    {
      // Removal shifts the later elements down, so the loop must not simply go on with the next
      // index; returning here avoids that.
      ids.removeAt(i);
      return;
    }
}

// The external-reference drawing of the name as the hub finds it (the name
// itself without a hub).
QString findXrefFile(const OdString& name, OdDbDatabase* pDb)
{
  const int kXrefDrawingHint = 5;
  CKrSystemServices* pHub = GetKrSystemServices();
  if (!pHub)
    return q(name);
  return pHub->FindFile(CKrString(name), false, pDb, kXrefDrawingHint).toQString();
}

// Whether a drawing that refers, directly or through others, to the node is
// the root file. Each node is searched once, which cuts reference circles
// that do not pass through the start.
bool refersToRoot(OdDbGraphNode* pNode, const QString& rootPath, OdDbDatabase* pDb, std::set<OdDbGraphNode*>& seen)
{
  // insert() tells whether the node is new. A node reached by a second path ends here with false,
  // because its first visit already covers everything that refers to it.
  OdDbXrefGraphNode* pXref = dynamic_cast<OdDbXrefGraphNode*>(pNode);
  if (!pXref || !seen.insert(pNode).second)
    return false;
  // A node with a database gives that drawing's file name, otherwise the path stored in its block
  // record is used. A node with neither ends the search on this branch.
  OdString name;
  if (pXref->database())
    name = pXref->database()->getFilename();
  else if (!pXref->btrId().isNull())
  {
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(pXref->btrId().openObject());
    if (pBlock.isNull())
      return false;
    name = pBlock->pathName();
  }
  else
    return false;
  // Both paths come from findXrefFile(), so differently written names of one file can still meet.
  // An empty path on either side is no match, so two names that resolve to nothing are not taken
  // for the same file.
  const QString found = findXrefFile(name, pDb);
  if (!found.isEmpty() && !rootPath.isEmpty() && QFileInfo(found) == QFileInfo(rootPath))
    return true;
  // The incoming nodes are the drawings that refer to this one, so the recursion climbs towards
  // the host drawing.
  for (int i = 0; i < pNode->numIn(); ++i)
    if (refersToRoot(pNode->in(i), rootPath, pDb, seen))
      return true;
  return false;
}

// Each block is walked once, which cuts blocks that contain each other below
// the block asked about.
bool hasSelfReferences(const OdDbObjectId& blockId, const OdString& name, std::set<OdDbObjectId>& seen)
{
  OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockId.openObject());
  if (pBlock.isNull())
    return false;
  // The name is tested before the contents and without regard to case, so the starting block can
  // match too: asking about block "Door" with the name "DOOR" gives true at once.
  if (pBlock->getName().iCompare(name) == 0)
    return true;
  if (!seen.insert(blockId).second)
    return false;
  for (OdDbBlockTableRecordIteratorPtr it = pBlock->newIterator(true, true); !it->done(); it->step())
  {
    OdDbBlockReferencePtr pReference = OdDbBlockReference::cast(it->objectId().openObject());
    if (pReference.isNull())
      continue;
    // The id comparison finds a block that directly holds itself, whatever name was asked for. The
    // recursion finds the name further down: if A holds B and B holds C, asking about A with the
    // name "C" gives true.
    const OdDbObjectId target = pReference->blockTableRecord();
    if (target == blockId || hasSelfReferences(target, name, seen))
      return true;
  }
  return false;
}

// Null when the validator is null or lacks the extended interface. The four plot setters below
// then return eNotImplementedYet and leave the settings untouched.
OdDbPlotSettingsValidator2* extendedValidator(OdDbPlotSettingsValidator* pValidator)
{
  return dynamic_cast<OdDbPlotSettingsValidator2*>(pValidator);
}
}

// False leaves fileName in one of two states: unchanged when the database is of another class,
// empty when there is no file data or no name in it.
bool CKrDbExtensionImpl::getFilename(OdDbDatabase* pDb, OdString& fileName)
{
  CKrDatabase* pKrDb = krDatabase(pDb);
  if (!pKrDb)
    return false;
  const CKrFileData* pData = pKrDb->GetFileData();
  fileName = pData ? OdString(pData->GetFileName().toQString().toStdWString().c_str()) : OdString();
  return !fileName.isEmpty();
}

// objectIds holds the candidates on entry and loses the protected ones here. With candidates [A,
// B, C], B blocked and C an entry of the named objects dictionary, [A] remains.
OdResult CKrDbExtensionImpl::purge(OdDbDatabase* pDb, OdDbObjectIdArray& objectIds)
{
  if (!pDb)
    return eOk;
  if (CKrDatabase* pKrDb = krDatabase(pDb))
    for (const OdDbObjectId& id : pKrDb->GetBlockedPurge())
      removeFirst(objectIds, id);
  // Only the direct entries of this dictionary are taken out. Objects inside nested dictionaries
  // stay candidates unless the loop above removed them.
  OdDbDictionaryPtr pNamedObjects = OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().openObject());
  if (!pNamedObjects.isNull())
    for (OdDbDictionaryIteratorPtr it = pNamedObjects->newIterator(); !it->done(); it->next())
      removeFirst(objectIds, it->objectId());
  return eOk;
}

// counts runs parallel to objectIds and needs at least as many elements. Values are raised, not
// set, so the caller must initialise them: for [A, B] with B blocked, counts [0, 3] become [0, 4].
OdResult CKrDbExtensionImpl::countHardReferences(OdDbDatabase* pDb, const OdDbObjectIdArray& objectIds,
                                                 OdUInt32* counts)
{
  CKrDatabase* pKrDb = krDatabase(pDb);
  if (!pKrDb || !counts)
    return eOk;
  for (const OdDbObjectId& id : pKrDb->GetBlockedPurge())
    for (unsigned int k = 0; k < objectIds.size(); ++k)
      if (objectIds[k] == id)
      {
        ++counts[k];
        // When an id is listed twice in objectIds, only its first position is counted.
        break;
      }
  return eOk;
}

void CKrDbExtensionImpl::fire_layoutToBeActivated(OdDbLayoutManagerReactor* pReactor, const OdString& layoutName,
                                                  const OdDbObjectId& layoutId)
{
  // A null reactor, or one without the extended interface, fails the cast and is skipped silently;
  // the deactivation forward below works the same way.
  if (CKrLayoutManagerReactor* pKrReactor = dynamic_cast<CKrLayoutManagerReactor*>(pReactor))
    pKrReactor->layoutToBeActivated(layoutName, layoutId);
}

void CKrDbExtensionImpl::fire_layoutToBeDeactivated(OdDbLayoutManagerReactor* pReactor, const OdString& layoutName,
                                                    const OdDbObjectId& layoutId)
{
  if (CKrLayoutManagerReactor* pKrReactor = dynamic_cast<CKrLayoutManagerReactor*>(pReactor))
    pKrReactor->layoutToBeDeactivated(layoutName, layoutId);
}

OdResult CKrDbExtensionImpl::setPlotViewId(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings,
                                           const OdDbObjectId& viewId)
{
  OdDbPlotSettingsValidator2* pExtended = extendedValidator(pValidator);
  return pExtended ? pExtended->setPlotViewId(pSettings, viewId) : eNotImplementedYet;
}

OdResult CKrDbExtensionImpl::setPlotPaperSize(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings,
                                              double width, double height)
{
  OdDbPlotSettingsValidator2* pExtended = extendedValidator(pValidator);
  return pExtended ? pExtended->setPlotPaperSize(pSettings, width, height) : eNotImplementedYet;
}

// The margins run left, bottom, right, top. All four are plain doubles, so a swapped pair would
// compile without a warning.
OdResult CKrDbExtensionImpl::setMargins(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings,
                                        double left, double bottom, double right, double top)
{
  OdDbPlotSettingsValidator2* pExtended = extendedValidator(pValidator);
  return pExtended ? pExtended->setMargins(pSettings, left, bottom, right, top) : eNotImplementedYet;
}

OdResult CKrDbExtensionImpl::setStyleSheet(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings,
                                           const OdString& styleSheetName)
{
  OdDbPlotSettingsValidator2* pExtended = extendedValidator(pValidator);
  return pExtended ? pExtended->setStyleSheet(pSettings, styleSheetName) : eNotImplementedYet;
}

void CKrDbExtensionImpl::OnObjectAboutToDestroy(OdDbDatabase*, const OdDbObject* pObject)
{
  if (!pObject)
    return;
  // The display node holds a link to the object, which must be cut while the object still exists.
  // An object without a node needs only the cache reset.
  if (OdGsCache* pNode = pObject->gsNode())
    pNode->setDrawableNull();
  CKrObjectCache::Reset(pObject);
}

// The object lives on, so its display node stays attached and only the cache entry is reset.
void CKrDbExtensionImpl::OnObjectModified(OdDbDatabase*, const OdDbObject* pObject) { CKrObjectCache::Reset(pObject); }

bool CKrDbExtensionImpl::XrefHasCircularReference(OdDbDatabase* pDb, const OdDbBlockTableRecord* pXrefBlock)
{
  if (!pDb || !pXrefBlock)
    return false;
  // This is the file of the xref asked about, not of the host. Example: A.dwg attaches B.dwg,
  // which attaches A.dwg. Asked in the host A.dwg about the nested block A, the search climbs to
  // B, which differs, then to the host, whose file matches, and the result is true.
  const QString rootPath = findXrefFile(pXrefBlock->pathName(), pDb);
  OdDbXrefGraph graph;
  OdDbXrefGraph::getFrom(pDb, graph, false);
  OdDbXrefGraphNode* pNode = graph.xrefNode(pXrefBlock->objectId());
  if (!pNode)
    return false;
  // One set serves all starting nodes, so drawings shared by several paths are searched once per
  // call.
  std::set<OdDbGraphNode*> seen;
  for (int i = 0; i < pNode->numIn(); ++i)
  {
    if (!refersToRoot(pNode->in(i), rootPath, pDb, seen))
      continue;
    // Only the message depends on the hub; the result is true without it as well. Returning at the
    // first hit keeps it to one message per call.
    if (CKrSystemServices* pHub = GetKrSystemServices())
      pHub->WriteLine(QCoreApplication::translate("CKrDatabase", "Error: Xref \"%1\" contains circular reference")
                        .arg(q(pXrefBlock->getName())));
    return true;
  }
  return false;
}

bool CKrDbExtensionImpl::BlockHasSelfReferences(const OdDbObjectId& blockId, const OdString& blockName)
{
  // A fresh set for each call, since blocks left over from an earlier search would be skipped and
  // could hide a match.
  std::set<OdDbObjectId> seen;
  return hasSelfReferences(blockId, blockName, seen);
}

OdString CKrDbExtensionImpl::GetPDFFontsPath() const
{
  // cleanPath() resolves the ".." and drops the final slash: "/opt/app/bin" becomes
  // "/opt/app/Fonts". Whether the folder exists is not checked.
  return od(QDir::cleanPath(CKrUtils::applicationDirPath().toQString() + QLatin1Char('/') +
                            QStringLiteral("../Fonts/")));
}

void CKrDbExtensionImpl::OnUndoGroupEnd(OdDbDatabase*)
{
  // "CKrDatabase" is the translation context, by which the translated text is looked up. With
  // another context the lookup would miss and the source text would be printed.
  if (CKrSystemServices* pHub = GetKrSystemServices())
    pHub->Write(QCoreApplication::translate("CKrDatabase", "GROUP"));
}

OdGsViewPtr CKrDbExtensionImpl::GetGsView(OdDbDatabase* pDb, bool modelSpace)
{
  if (!pDb)
    return OdGsViewPtr();
  // Stays null when paper space has no block, layout or active viewport to offer, and is handed to
  // the database's GetGsView() in that state.
  OdDbObjectId viewportId;
  if (modelSpace)
    viewportId = pDb->getActiveViewportId();
  else
  {
    OdDbBlockTableRecordPtr pPaper = OdDbBlockTableRecord::cast(pDb->getPaperSpaceId().openObject());
    // a paper space without a layout has no view
    if (!pPaper.isNull() && !pPaper->getLayoutId().isNull())
    {
      OdDbLayoutPtr pLayout = OdDbLayout::cast(pPaper->getLayoutId().safeOpenObject());
      if (!pLayout.isNull())
        viewportId = pLayout->activeViewportId();
    }
  }
  CKrDatabase* pKrDb = krDatabase(pDb);
  return pKrDb ? OdGsViewPtr(pKrDb->GetGsView(viewportId)) : OdGsViewPtr();
}

void CKrDbExtensionImpl::HighlightEntity(const OdDbObject* pObject, bool highlight, const OdDbFullSubentPath* pPath)
{
  // The highlight is set on the display model, reached through the object's display node. An
  // object that has no node or whose node has no model is left alone.
  OdGsCache* pNode = pObject ? pObject->gsNode() : nullptr;
  OdGsModel* pModel = pNode ? pNode->model() : nullptr;
  if (!pModel)
    return;
  // The model takes one mask of flags to set and one to clear. Switching on passes (2, 0) and
  // switching off (0, 2), so other flags are in neither mask.
  const OdUInt32 highlighted = 2;
  const OdUInt32 setFlags = highlight ? highlighted : 0;
  const OdUInt32 clearFlags = highlight ? 0 : highlighted;
  // With a path the highlight goes to the subentity it names, otherwise to the object as a whole.
  if (pPath)
    pModel->highlight(*pPath, setFlags, clearFlags);
  else
    pModel->highlight(pObject, setFlags, clearFlags);
}

bool CKrDbExtensionImpl::DrawDimensionalConstraintIcon(OdGiViewportDraw* pDraw, const OdDbBlockTableRecord* pBlock,
                                                       const OdDbDimension* pDimension, bool flag)
{
  // The constraint tools are optional. Without them this and the other bool forwards answer false,
  // so false can also mean that nobody was asked.
  CKrConstraintUtils* pUtils = GetConstraintUtils();
  return pUtils && pUtils->DrawDimensionalConstraintIcon(pDraw, pBlock, pDimension, flag);
}

bool CKrDbExtensionImpl::IsConstrainedDimension(const OdDbDimension* pDimension)
{
  CKrConstraintUtils* pUtils = GetConstraintUtils();
  return pUtils && pUtils->IsConstrainedDimension(pDimension);
}

bool CKrDbExtensionImpl::DrawDynamicConstraint(OdGiViewportDraw* pDraw, const OdDbDimension* pDimension)
{
  CKrConstraintUtils* pUtils = GetConstraintUtils();
  return pUtils && pUtils->DrawDynamicConstraint(pDraw, pDimension);
}

void CKrDbExtensionImpl::ConstraintAuditDatabase(OdDbDatabase* pDb, OdDbAuditInfo* pAuditInfo)
{
  // Without the constraint tools the audit is skipped and pAuditInfo is not touched.
  if (CKrConstraintUtils* pUtils = GetConstraintUtils())
    pUtils->AuditDatabase(pDb, pAuditInfo);
}

// There is no separate switch: constraints count as enabled exactly when the tools can be
// obtained.
bool CKrDbExtensionImpl::IsConstraintsEnabled() { return GetConstraintUtils() != nullptr; }

namespace
{
// Null at either of two levels, no constraint tools or tools without a block parameter, so the
// three callers below need a single test.
CKrConstraintBlockParameter* blockParameter()
{
  CKrConstraintUtils* pUtils = GetConstraintUtils();
  return pUtils ? pUtils->GetBlockParameter() : nullptr;
}
}

OdResBufPtr CKrDbExtensionImpl::GetConstraintBlockParameter(const OdString& blockName, const OdString& parameterName,
                                                            const OdGeMatrix3d& xform)
{
  CKrConstraintBlockParameter* pParameter = blockParameter();
  // An empty pointer is returned when there is no block parameter to ask.
  return pParameter ? pParameter->Get(blockName, parameterName, xform) : OdResBufPtr();
}

bool CKrDbExtensionImpl::SetConstraintBlockParameter(const OdString& blockName, const OdString& parameterName,
                                                     const OdResBuf* value, const OdGeMatrix3d& xform)
{
  CKrConstraintBlockParameter* pParameter = blockParameter();
  // False covers both a missing block parameter and a Set() that failed.
  return pParameter && pParameter->Set(blockName, parameterName, value, xform);
}

bool CKrDbExtensionImpl::EvaluateConstraintBlockParameterFromGripPoint(const OdString& parameterName,
                                                                       const OdDbBlockGrip* pGrip)
{
  CKrConstraintBlockParameter* pParameter = blockParameter();
  return pParameter && pParameter->EvaluateFromGripPoint(parameterName, pGrip);
}

bool CKrDbExtensionImpl::IsDynamicDimensionVisibleOnLoading(const OdDbDimension* pDimension)
{
  CKrConstraintUtils* pUtils = GetConstraintUtils();
  return pUtils && pUtils->IsDynamicDimensionVisibleOnLoading(pDimension);
}
