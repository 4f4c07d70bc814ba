// The host helper's operations other than hatches and editing: the
// coordinate-system history, shapes, the LISP function being called,
// sheets, the default save format, the colour picker, docks, selection in
// sheet viewports, moved selections, attributes and help.
#include "KrOMAPIHelperImpl.h"

#include <maker/KrCommandsBase.h>
#include <maker/KrQtColorPicker.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrCCSInfo.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDialog.h>
#include <kernel/KrLanguageManager.h>
#include <kernel/KrUtils.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentWindow.h>
#include <kernel/KrHistoryStack.h>
#include <kernel/KrLISP.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSelectionSet.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>
#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbHatch.h>
#include <kit/DbHostAppServices.h>
#include <kit/ShapeFont.h>
#include <kit/DbHatchWatcherPE.h>
#include <kit/DbLayout.h>
#include <kit/DbViewport.h>
#include <kit/GeExtents3d.h>
#include <kit/SysVarInfo.h>
#include <kit/DbTextStyleTable.h>
#include <kit/GeClipUtils.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{
// Gives the "CCS" history stack that saving and recalling share, or null when the database or its
// history is missing, so callers have to test only the result.
CKrHistoryStack* ccsHistory(CKrDatabase* database)
{
  CKrDatabaseHistory* history = database ? database->GetDatabaseHistory() : nullptr;
  return history ? history->Get(CKrString(QStringLiteral("CCS"))) : nullptr;
}

} // namespace

// Puts the current coordinate system on the history stack, where GetPreviousUCS reads it back.
// False means there was no stack and nothing was recorded.
bool CKrOMAPIHelperImpl::SaveCurrentUCS(OdSmartPtr<CKrDatabase> database)
{
  CKrCCSInfo info;
  info.Init(database.get());
  CKrHistoryStack* stack = ccsHistory(database.get());
  if (!stack)
    return false;
  stack->Push(info);
  return true;
}

// Reads the newest saved coordinate system without taking it off the stack, so a second call with
// no save in between gives the same entry. When it returns false, none of the three outputs has
// been written.
bool CKrOMAPIHelperImpl::GetPreviousUCS(OdSmartPtr<CKrDatabase> database, OdGeMatrix3d& matrix, OdDbObjectId& ucsId,
                                        int& orthographicView)
{
  CKrHistoryStack* stack = ccsHistory(database.get());
  if (!stack || stack->IsEmpty())
    return false;
  // The stack hands out its entries through a base type, so the cast confirms that this one really
  // is a coordinate system.
  const CKrCCSInfo* entry = dynamic_cast<const CKrCCSInfo*>(stack->Top());
  if (!entry)
    return false;
  ucsId = entry->GetNamedCCS();
  orthographicView = entry->GetOrthoType();
  // Only an entry that is neither orthographic nor named is described by its axes. Z is X cross Y:
  // with X (1,0,0) and Y (0,1,0) it is (0,0,1). In the other cases the matrix is the identity, and
  // the caller must go by ucsId or orthographicView, so the matrix alone does not tell which
  // system was saved.
  if (orthographicView == 0 && ucsId.isNull())
    matrix.setCoordSystem(entry->GetOrigin(), entry->GetXAxis(), entry->GetYAxis(),
                          entry->GetXAxis().crossProduct(entry->GetYAxis()));
  else
    matrix.setToIdentity();
  return true;
}

namespace
{
// The shape fonts of the drawing's shape-file styles, each with its style. A
// file that is not found, or is no shape file, is reported once per call on
// the active document's command line and the other fonts serve.
std::vector<std::pair<OdDbObjectId, std::shared_ptr<const OdShapeFont>>> shapeFontsOf(CKrDatabase* database)
{
  std::vector<std::pair<OdDbObjectId, std::shared_ptr<const OdShapeFont>>> fonts;
  OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(database->getTextStyleTableId().openObject().get());
  if (table.isNull())
    return fonts;
  // Ordinary text styles share this table with shape-file styles, so only records flagged as shape
  // files go further. The fonts keep the table's order, on which the name search in
  // GetShapeDefinition relies.
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(it->getRecord().get());
    if (style.isNull() || !style->isShapeFile())
      continue;
    OdDbHostAppServices* services = database->appServices();
    // Without host services the path is empty, which is handled below just like a file that was
    // not found.
    const OdString path = services != nullptr ? services->findFile(style->fileName(), database,
                                                                   OdDbBaseHostAppServices::kCompiledShapeFile)
                                              : OdString();
    // Worded in advance for the empty path, where load is not called and could supply no reason.
    // When load does run, it gets the address of this text to report its own.
    OdString reason = OdString(L"the shape file \"") + style->fileName() + L"\" is not found";
    std::shared_ptr<const OdShapeFont> font = path.isEmpty() ? nullptr : OdShapeFont::load(path, &reason);
    if (font)
    {
      fonts.emplace_back(style->objectId(), font);
      continue;
    }
    // With no active document the message is dropped, but the style is still skipped and the loop
    // goes on.
    CKrDocument* document = ACTIVE_DOCUMENT();
    if (CKrUserIO* io = document ? document->GetKrUserIO() : nullptr)
      io->Write(CKrString(QCoreApplication::translate("CKrOMAPIHelperImpl", "\n%1.\n")
                              .arg(CKrString(reason).toQString())));
  }
  return fonts;
}
} // namespace

// The first shape of that name in the drawing's shape fonts, in the order of
// the text style table.
bool CKrOMAPIHelperImpl::GetShapeDefinition(CKrString shapeName, OdSmartPtr<CKrDatabase> database,
                                            OdDbObjectId& textStyleId, OdInt16& shapeNumber)
{
  // Both outputs are reset first, so after a failed search they hold a null id and 0 rather than
  // the caller's old values.
  textStyleId = OdDbObjectId();
  shapeNumber = 0;
  if (!database.get() || shapeName.isEmpty())
    return false;
  // All the fonts are loaded before the search starts, so a missing file is reported even if an
  // earlier font already has the shape. If two fonts have a shape of this name, the one whose
  // style comes first in the table wins.
  for (const auto& font : shapeFontsOf(database.get()))
    if (const OdShapeFont::Shape* shape = font.second->shape(shapeName.toOdString()))
    {
      textStyleId = font.first;
      shapeNumber = static_cast<OdInt16>(shape->number);
      return true;
    }
  return false;
}

// Judges a file by its content, not its extension: the font is read in full and then thrown away.
// Folders and unreadable files are turned down before the read.
bool CKrOMAPIHelperImpl::IsShapeFile(const CKrString& path)
{
  const QFileInfo file(path.toQString());
  if (!file.isFile() || !file.isReadable())
    return false;
  OdShapeFont font;
  return OdShapeFont::read(path.toOdString(), font) == eOk;
}

// The names of the shapes of every shape font of the drawing, font by font
// in file order.
bool CKrOMAPIHelperImpl::GetAvailableShapes(OdSmartPtr<CKrDatabase> database, QList<QString>* names)
{
  // The list is emptied before the database is checked, so the caller never keeps names from an
  // earlier drawing after a failure.
  if (names)
    names->clear();
  if (!database.get() || !names)
    return false;
  // shapeFontsOf gives an empty result both for a missing table and for a drawing without shape
  // fonts. Opening the table here keeps them apart: the first returns false, the second returns
  // true with an empty list.
  OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(database->getTextStyleTableId().openObject());
  if (table.get() == nullptr)
    return false;
  // A name that occurs in several fonts is listed once for each of them.
  for (const auto& font : shapeFontsOf(database.get()))
    for (OdUInt16 number : font.second->numbers())
      names->append(CKrString(font.second->shape(number)->name).toQString());
  return true;
}

// The name comes out empty when there is no document or it has no LISP engine, so the caller's
// string is overwritten in every case.
void CKrOMAPIHelperImpl::GetLISPFuncName(CKrDocument* document, QString& name)
{
  CKrLISP* lisp = document ? document->GetKrLISP() : nullptr;
  name = lisp ? lisp->GetCallingFunctionName().toQString() : QString();
}

void CKrOMAPIHelperImpl::FixEmptyLayouts(OdArray<OdDbObjectId> layoutIds, CKrDatabase* database)
{
  const unsigned count = layoutIds.size();
  for (unsigned i = 0; i < count; ++i)
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutIds[i].safeOpenObject(OdDb::kForWrite));
    const OdString name = layout->getLayoutName();
    // The layout was opened for writing, so it is let go before FixEmptyLayout works on the same
    // layout by name.
    layout.release();
    const OdDbObjectId viewportId = CKrLayoutControl::FixEmptyLayout(name, database, false, nullptr);
    // A null id means there is no viewport to zoom. The factor 1.02 leaves a margin of two percent
    // in the view height around the model.
    if (!viewportId.isNull())
      ZoomViewportToModel(viewportId, 1.02);
  }
}

// Fits the viewport to the model seen from above. False means the id is not a viewport, the
// viewport has no area, or nothing in model space has extents; in each case the view is left as it
// was.
bool CKrOMAPIHelperImpl::ZoomViewportToModel(const OdDbObjectId& viewportId, double factor)
{
  OdDbViewportPtr viewport = OdDbViewport::cast(viewportId.openObject(OdDb::kForWrite));
  OdDbDatabase* database = viewport.isNull() ? nullptr : viewport->database();
  // The height is divided by the width further down, so both must be positive. Written as a
  // negated "greater than", the test also rejects NaN.
  if (!database || !(viewport->width() > 0.0 && viewport->height() > 0.0))
    return false;
  OdGeExtents3d extents;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject());
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr entity = it->entity();
    OdGeExtents3d box;
    // Entities that cannot give their extents are left out instead of ending the zoom.
    if (!entity.isNull() && entity->getGeomExtents(box) == eOk)
      extents.addExt(box);
  }
  if (!extents.isValidExtents())
    return false;
  // The whole model, as high as it is or as its width needs in the viewport.
  const OdGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  // For a model 200 wide and 50 high in a square viewport, the width needs 200 * 1 = 200, which
  // beats 50, so the view height is 200 and, with a factor of 1.02, 204.
  const double height = std::max(high.y - low.y, (high.x - low.x) * viewport->height() / viewport->width());
  // With the target at the origin and the view along Z, the view centre can be given directly in
  // the model's X and Y.
  viewport->setViewTarget(OdGePoint3d::kOrigin);
  viewport->setViewDirection(OdGeVector3d::kZAxis);
  viewport->setViewCenter(OdGePoint2d((low.x + high.x) / 2.0, (low.y + high.y) / 2.0));
  // A model that is a single point has height 0. It is centred, but the view height stays as it
  // was, since a zero height would show nothing.
  if (height > 0.0)
    viewport->setViewHeight(height * factor);
  return true;
}

namespace
{
// The value of a program variable in the active drawing, or the fallback.
int programVariable(const wchar_t* name, int fallback)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  OdDbDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
  try
  {
    OdSysVarInfoPtr info = odSysVarLookup(OdString(name));
    OdResBufPtr value = info.isNull() ? OdResBufPtr() : info->getValue(database);
    if (value.isNull())
      return fallback;
    switch (value->restype())
    {
    case OdResBuf::kRtInt16: return value->getInt16();
    case OdResBuf::kRtInt32: return value->getInt32();
    default: return fallback;
    }
  }
  catch (const OdError&)
  {
    return fallback;
  }
}
} // namespace

void CKrOMAPIHelperImpl::GetDefaultSaveAsData(CKrFileData::FileType& fileType, int& dwgVersion)
{
  // SAVEFILTERINDEX counts the formats SAVEAS offers, newest first; the
  // program writes DXF, and an index past the formats is the newest.
  static const int kVersions[] = {OdDb::vAC32, OdDb::vAC27, OdDb::vAC24, OdDb::vAC21,
                                  OdDb::vAC18, OdDb::vAC15, OdDb::vAC09};
  const int index = programVariable(L"SAVEFILTERINDEX", 0);
  fileType = CKrFileData::kDXF;
  // An index of 2 gives vAC24. Negative indexes are treated like those past the end and give the
  // first entry, vAC32.
  dwgVersion = index >= 0 && index < int(sizeof(kVersions) / sizeof(kVersions[0])) ? kVersions[index] : kVersions[0];
}

CKrDialog* CKrOMAPIHelperImpl::CreateColorPicker(bool a, bool b)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  OdCmColor black;
  black.setColorIndex(7);
  return new CKrQtColorPicker(frame ? frame->GetQWidget() : nullptr, black, a, !b);
}

// Turns the picker's text into a colour. If the dialog is not this kind of picker, or the text
// fits none of the forms below, the caller's colour is left unchanged.
void CKrOMAPIHelperImpl::getColorPickerColor(CKrDialog* dialog, OdCmColor& color)
{
  CKrQtColorPicker* picker = dynamic_cast<CKrQtColorPicker*>(dialog);
  if (!picker)
    return;
  const QString text = picker->GetColorText().toQString();
  if (text == QStringLiteral("ByLayer"))
    color.setColorMethod(OdCmEntityColor::kByLayer);
  else if (text == QStringLiteral("ByBlock"))
    color.setColorMethod(OdCmEntityColor::kByBlock);
  else if (text.size() > 3 && text.count(QLatin1Char(',')) == 2)
  {
    const QStringList parts = text.split(QLatin1Char(','));
    color.setRGB(OdUInt8(parts[0].trimmed().toInt()), OdUInt8(parts[1].trimmed().toInt()),
                 OdUInt8(parts[2].trimmed().toInt()));
  }
  else if (text.size() <= 3)
    color.setColorIndex(OdInt16(text.toInt()));
}

void CKrOMAPIHelperImpl::setColorPickerColor(CKrDialog* dialog, OdCmColor color)
{
  if (CKrQtColorPicker* picker = dynamic_cast<CKrQtColorPicker*>(dialog))
    picker->SetColor(color);
}

void CKrOMAPIHelperImpl::SetVisibleOnStartup(QWidget* widget)
{
  CKrDockWidget* dock = dynamic_cast<CKrDockWidget*>(widget);
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  // The flag is set only while the main frame is still starting up. Once it is initialized, the
  // call does nothing, so docks created later keep their own visibility.
  if (dock && frame && !frame->GetInitialized())
    dock->SetForceVisible(true);
}

// Picks on the sheet first and looks through the viewports only if that finds nothing. Without an
// active document or its input, it returns kKrResultNormal and leaves the selection set alone.
int CKrOMAPIHelperImpl::DoPaperSpaceSelection(std::unique_ptr<CKrSelectionSet>& selectionSet, const CKrString& prompt,
                                              const zpt_resbufW* filter, const OdArray<OdGePoint3d>& points,
                                              std::vector<CKrTracker*>* trackers, int& option)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  if (!io)
    return kKrResultNormal;
  OdGePoint3d pick = points.isEmpty() ? OdGePoint3d::kOrigin : points[0];
  OdGeMatrix3d transformation;
  OdArray<OdDbObjectId> containers;
  const int result = io->DoNentsel(prompt, selectionSet.get(), filter, pick, points.isEmpty() ? 0 : 1,
                                   transformation, containers, 0, option, trackers);
  // The fallback needs a selection set to fill, so without one, or when the sheet pick found
  // something, the first result stands.
  if (!selectionSet || !selectionSet->IsEmpty())
    return result;
  // Nothing of the sheet at the point: what a viewport shows there.
  OdDbObjectId viewport;
  OdDbObjectIdArray picked;
  if (!PickInViewports(document->GetKrDatabase().get(), pick, viewport, picked))
    return result;
  // Remembers which viewport the objects were seen through, since the selection set is given only
  // their ids. A later pick in the same viewport replaces this entry.
  m_viewportSelections[viewport] = picked;
  selectionSet->Clear();
  selectionSet->SetIdArray_obsolete(picked, false, true);
  return kKrResultNormal;
}

void CKrOMAPIHelperImpl::UpdateLayoutTabs(CKrDocument* document)
{
  if (!document)
    return;
  // The tabs belong to the document's window and the layout buttons to the main frame's status
  // bar, so each is updated even if the other is missing.
  if (CKrDocumentWindow* window = document->GetKrDocumentWindow())
    window->UpdateLayoutTabs();
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  if (CKrStatusBar* bar = frame ? frame->GetStatusBar() : nullptr)
    bar->ShowLayoutButtons(true);
}

void CKrOMAPIHelperImpl::TransformSelectionSetObjectArray(CKrDatabase*, const OdArray<OdDbObjectId>& ids,
                                                          const OdGeMatrix3d& matrix)
{
  // Ids that do not open as entities are skipped. An id that occurs twice is moved twice, so the
  // list should hold each object once.
  for (const OdDbObjectId& id : ids)
    if (OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite)))
      entity->transformBy(matrix);
}

// Makes an attribute for each non-constant definition of the block, placed by the reference's
// transform and starting with the definition's default text. The result counts the attributes
// made, and is 0 if either argument is null.
int CKrOMAPIHelperImpl::PrehandleAttributeDefinitions(OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                                      OdSmartPtr<OdDbBlockReference> blockReference)
{
  if (blockRecord.isNull() || blockReference.isNull())
    return 0;
  int made = 0;
  const OdGeMatrix3d transform = blockReference->blockTransform();
  for (OdDbBlockTableRecordIteratorPtr it = blockRecord->newIterator(); !it->done(); it->step())
  {
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::cast(it->entity());
    // A constant attribute's text lives in the block definition itself and is the same for all
    // references, so it gets no attribute of its own.
    if (definition.isNull() || definition->isConstant())
      continue;
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setAttributeFromBlock(definition.get(), transform);
    attribute->setTextString(definition->textString());
    // Attributes are attached here only when the reference is already in a database.
    if (blockReference->isDBRO())
      blockReference->appendAttribute(attribute.get());
    ++made;
  }
  return made;
}

// Only adds what is missing: attributes already on a reference keep their text and position, and
// those whose definition is gone are not removed.
void CKrOMAPIHelperImpl::SynchronizeBlockAttributes(const OdArray<OdDbObjectId>& blockReferenceIds)
{
  for (const OdDbObjectId& id : blockReferenceIds)
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject(OdDb::kForWrite));
    if (reference.isNull())
      continue;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject());
    if (block.isNull())
      continue;
    // Definitions the reference has no attribute of get one.
    std::vector<OdString> present;
    for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->done(); it->step())
      if (OdDbAttributePtr attribute = OdDbAttribute::cast(it->entity()))
        present.push_back(attribute->tag());
    const OdGeMatrix3d transform = reference->blockTransform();
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
      OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::cast(it->entity());
      // Tags are compared exactly with those the reference had before this loop.
      if (definition.isNull() || definition->isConstant() ||
          std::find(present.begin(), present.end(), definition->tag()) != present.end())
        continue;
      OdDbAttributePtr attribute = OdDbAttribute::createObject();
      attribute->setAttributeFromBlock(definition.get(), transform);
      attribute->setTextString(definition->textString());
      reference->appendAttribute(attribute.get());
    }
  }
}

bool CKrOMAPIHelperImpl::isOMAPIPointBelongPoly(const OdGePoint2d& point, const OdGePoint2d* polygon, OdUInt32 count,
                                                const OdGeTol& tolerance)
{
  return OdGeClipUtils::isPointBelongPoly(point, polygon, count, tolerance);
}

QString CKrOMAPIHelperImpl::PremiumHelpFile()
{
  // cleanPath drops the trailing slash, so it is put back for the names appended below. A program
  // in /opt/app/bin gets /opt/app/Help/.
  const QString folder =
      QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Help/")) + QLatin1Char('/');
  const CKrLanguageManager* languages = CKrUtils::GetLanguageManager();
  auto fileFor = [&](int language) {
    // Without a language manager the subfolder is empty and the file is sought in the Help folder
    // itself; the second cleanPath removes the doubled slash this leaves.
    const QString sub = languages ? languages->GetInfoByLangId(language).folder.toQString() : QString();
    return QDir::cleanPath(folder + sub + QStringLiteral("/OmbrelPremium.chm"));
  };
  const QString own = fileFor(programVariable(L"LANGUAGE", CKrLanguageManager::kEnglishLangId));
  if (QFileInfo(own).isFile())
    return own;
  const QString english = fileFor(CKrLanguageManager::kEnglishLangId);
  // The user's language comes first, then English. An empty result tells ShowPremiumHelp's call
  // that no such file is installed.
  return QFileInfo(english).isFile() ? english : QString();
}

void CKrOMAPIHelperImpl::ShowPremiumHelp(int helpId) const
{
  CKrSystemServices* hub = GetKrSystemServices();
  if (!hub)
    return;
  CKrMainFrame* frame = hub->GetMainFrame();
  // The add-in interface's own help when it is installed, else the program's.
  CKrHelp::Help(PremiumHelpFile(), helpId, frame ? frame->GetQWidget() : nullptr);
}

namespace
{
// The watcher registered with the hatch class (by the evaluation watcher module).
OdDbHatchWatcherPEPtr hatchWatcher()
{
  return OdDbHatchWatcherPE::cast(OdDbHatch::desc()->getX(OdDbEvalWatcherPE::desc()));
}
} // namespace

// A missing watcher counts as disabled. Code that switches the watcher off for a while can ask
// here first, so that it turns back on only what was on before.
bool CKrOMAPIHelperImpl::IsHatchWatcherEnabled()
{
  OdDbHatchWatcherPEPtr watcher = hatchWatcher();
  return !watcher.isNull() && watcher->isEnabled();
}

void CKrOMAPIHelperImpl::enableHatchWatcher()
{
  if (OdDbHatchWatcherPEPtr watcher = hatchWatcher())
    watcher->setEnabled(true);
}

void CKrOMAPIHelperImpl::disableHatchWatcher()
{
  if (OdDbHatchWatcherPEPtr watcher = hatchWatcher())
    watcher->setEnabled(false);
}
