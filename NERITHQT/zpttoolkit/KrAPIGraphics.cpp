// Colours (the colour dialog, indexes and references, the drawing area's
// colours), the active document, the text window, redraw and regeneration,
// and the temporary vectors.
#include "zpttoolkit/KrAPIToolkit.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDialog.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrFileData.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>

#include <maker/KrQtColorPicker.h>

#include <kit/CmColor.h>
#include <kit/CmEntityColor.h>
#include <kit/DbLayerTable.h>
#include <kit/SysVarInfo.h>

#include <QColor>

using namespace KrAPIToolkit;

namespace
{
CKrPreferencesDisplay* displayPreferences()
{
  CKrProfile* profile = CurrentProfile();
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  return preferences ? preferences->Display() : nullptr;
}

CKrMainFrame* mainFrame()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetMainFrame() : nullptr;
}

// The desktop colour preferences by kind (0 model background, 2 to 4 the
// crosshair's axes); null getters for the kinds that name none.
struct DesktopColor
{
  unsigned int (CKrPreferencesDisplay::*get)() const;
  void (CKrPreferencesDisplay::*set)(const unsigned int&);
};

const DesktopColor kDesktopColors[6] = {
    {&CKrPreferencesDisplay::GetGraphicsWinModelBackgrndColor, &CKrPreferencesDisplay::SetGraphicsWinModelBackgrndColor},
    {nullptr, nullptr},
    {&CKrPreferencesDisplay::GetCrosshairXAxisColor, &CKrPreferencesDisplay::SetCrosshairXAxisColor},
    {&CKrPreferencesDisplay::GetCrosshairYAxisColor, &CKrPreferencesDisplay::SetCrosshairYAxisColor},
    {&CKrPreferencesDisplay::GetCrosshairZAxisColor, &CKrPreferencesDisplay::SetCrosshairZAxisColor},
    {nullptr, nullptr}};

// The colour index of the drawing's current layer; 7 when it cannot be read.
int currentLayerColor(CKrDatabase* database)
{
  try
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(database->getCLAYER().openObject());
    return layer.isNull() ? 7 : layer->color().colorIndex();
  }
  catch (const OdError&)
  {
    return 7;
  }
}

template <class Rb>
bool isPoint(const Rb* item)
{
  return item->type == 5002 || item->type == 5009;
}
} // namespace

int CKrAPIImpl::zpt_getcolorindex(int, int firstIndex, int flag, int* index)
{
  ResetZPCERRNO();
  // Under the test driver only an installed answerer stands for the person.
  CKrDocument* active = ACTIVE_DOCUMENT();
  if (!index || (active && active->IsScriptActive()) || (CKrMessageBox::isTestMode() && !CKrDialog::HasTestAnswerer()))
    return kKrResultError;
  OdCmColor first;
  const OdInt16 start = OdInt16(firstIndex);
  if (start == 256)
    first.setColorMethod(OdCmEntityColor::kByLayer);
  else if (start == 0)
    first.setColorMethod(OdCmEntityColor::kByBlock);
  else
    first.setColorIndex(start >= 1 && start <= 255 ? start : OdInt16(7));
  CKrMainFrame* frame = mainFrame();
  CKrQtColorPicker picker(frame ? frame->GetQWidget() : nullptr, first, true, flag != 0);
  if (picker.exec() != QDialog::Accepted)
    return kKrResultError;
  const OdCmColor chosen = picker.GetColor();
  if (chosen.isByLayer())
    *index = 256;
  else if (chosen.isByBlock())
    *index = 0;
  else if (chosen.isByACI())
    *index = chosen.colorIndex();
  else if (chosen.isByColor())
    // A true colour answers with its nearest index.
    *index = OdCmEntityColor::lookUpACI(chosen.red(), chosen.green(), chosen.blue());
  else
    return kKrResultError;
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_getcolorref(int index, unsigned long* colorRef)
{
  ResetZPCERRNO();
  CKrDatabase* database = GetKrDatabase();
  if (index < 0 || index > 256 || !colorRef || !database)
    return kKrResultError;
  if (index == 256)
    index = currentLayerColor(database);
  if (index == 0)
  {
    CKrPreferencesDisplay* display = displayPreferences();
    if (!display)
      return kKrResultError;
    *colorRef = display->GetGraphicsWinModelBackgrndColor();
    return kKrResultNormal;
  }
  *colorRef = odcmLookupRGB(index);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_getdesktopcolor(short kind, short* index)
{
  ResetZPCERRNO();
  const unsigned short which = static_cast<unsigned short>(kind);
  if (which > 5 || !index)
    return kKrResultError;
  const DesktopColor& row = kDesktopColors[which];
  if (!row.get)
  {
    *index = 7;
    return kKrResultNormal;
  }
  CKrPreferencesDisplay* display = displayPreferences();
  if (!display)
    return kKrResultError;
  const unsigned int color = (display->*row.get)();
  *index = OdCmEntityColor::lookUpACI(ODGETRED(color), ODGETGREEN(color), ODGETBLUE(color));
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_setdesktopcolor(short kind, short index)
{
  ResetZPCERRNO();
  const unsigned short which = static_cast<unsigned short>(kind);
  if (which > 5 || static_cast<unsigned short>(index) > 256)
    return kKrResultError;
  const DesktopColor& row = kDesktopColors[which];
  if (!row.set)
    return kKrResultNormal;
  CKrPreferencesDisplay* display = displayPreferences();
  if (!display)
    return kKrResultError;
  (display->*row.set)(OdCmEntityColor::lookUpRGB(OdUInt8(index & 0xff)));
  return kKrResultNormal;
}

unsigned long CKrAPIImpl::zpt_getrgb(int index)
{
  ResetZPCERRNO();
  OdCmEntityColor color;
  color.setColorIndex(OdInt16(index));
  return (unsigned long)(color.red()) << 16 | (unsigned long)(color.green()) << 8 | color.blue();
}

int CKrAPIImpl::zpt_getactivedocumentW(zpt_resbufW** list)
{
  ResetZPCERRNO();
  CKrDocument* active = ACTIVE_DOCUMENT();
  if (!list || !active || active->GetKrDatabase().isNull())
    return kKrResultError;
  const CKrFileData* data = active->GetKrDatabase()->GetFileData();
  const CKrString name = data ? data->GetFileName() : CKrString();
  zpt_resbufW* result = zpt_buildlistW(5003, short(active->GetKrNumber()), 5005, name.c_str(), 0);
  if (!result)
    return kKrResultError;
  *list = result;
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_getactivedocumentA(zpt_resbufA** list)
{
  ResetZPCERRNO();
  CKrDocument* active = ACTIVE_DOCUMENT();
  if (!list || !active || active->GetKrDatabase().isNull())
    return kKrResultError;
  const CKrFileData* data = active->GetKrDatabase()->GetFileData();
  const std::string name = data ? data->GetFileName().ansi_str() : std::string();
  zpt_resbufA* result = zpt_buildlistA(5003, short(active->GetKrNumber()), 5005, name.c_str(), 0);
  if (!result)
    return kKrResultError;
  *list = result;
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_textscr()
{
  ResetZPCERRNO();
  if (CKrMainFrame* frame = mainFrame())
    if (!frame->IsTextWindowVisible())
      frame->ShowTextWindow(true);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_textpage() { return zpt_textscr(); }

int CKrAPIImpl::zpt_cleartextscr()
{
  ResetZPCERRNO();
  if (CKrMainFrame* frame = mainFrame())
    frame->ClearCommandWindow();
  return kKrResultNormal;
}

void CKrAPIImpl::addTempVectors(const std::vector<TempVector>& vectors)
{
  CKrDocument* document = GetKrDocument();
  m_tempVectors.Add(vectors, document ? document->GetKrInputPointManager() : nullptr);
}

// A whole redraw also drops the temporary vectors.
int CKrAPIImpl::zpt_redraw(const zpt_name entity, int mode)
{
  ResetZPCERRNO();
  CKrDocument* document = GetKrDocument();
  if (!GetKrDatabase() || !document)
    return kKrResultError;
  OdDbObjectId id;
  if (!entity || ObjectIdOfName(entity, id) != kKrResultNormal || id.isNull() || mode == 0)
  {
    ClearTempVectors();
    document->Redraw();
    return kKrResultNormal;
  }
  document->Redraw();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_regen()
{
  ResetZPCERRNO();
  CKrDocument* document = GetKrDocument();
  if (!GetKrDatabase() || !document)
    return kKrResultError;
  ClearTempVectors();
  if (CKrDisplayDevice* device = document->GetKrDisplayDevice())
    device->Invalidate(true);
  document->Redraw();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_grdraw(const zpt_point from, const zpt_point to, int color, int)
{
  ResetZPCERRNO();
  CKrDatabase* database = GetKrDatabase();
  if (!database || !from || !to)
    return kKrResultError;
  addTempVectors({{UserToWorld(database, OdGePoint3d(from[0], from[1], from[2])),
                   UserToWorld(database, OdGePoint3d(to[0], to[1], to[2])), color}});
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_grvecsW(const zpt_resbufW* vectors, zpt_matrix matrix)
{
  ResetZPCERRNO();
  CKrDatabase* database = GetKrDatabase();
  if (!database)
    return kKrResultError;
  OdGeMatrix3d transform;
  if (matrix)
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 4; ++column)
        transform[row][column] = matrix[row][column];
  int color = 7;
  bool waiting = false;
  std::vector<TempVector> made;
  OdGePoint3d first;
  for (const zpt_resbufW* item = vectors; item; item = item->next)
  {
    if (item->type == 5003)
    {
      color = item->value.rvShort;
      continue;
    }
    if (!isPoint(item))
      return kKrResultError;
    const OdGePoint3d point(item->value.rvPoint[0], item->value.rvPoint[1],
                            item->type == 5009 ? item->value.rvPoint[2] : 0.0);
    if (!waiting)
    {
      first = point;
      waiting = true;
      continue;
    }
    waiting = false;
    made.push_back({UserToWorld(database, transform * first), UserToWorld(database, transform * point), color});
  }
  // a list refused part way draws nothing
  addTempVectors(made);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_grvecsA(const zpt_resbufA* vectors, zpt_matrix matrix)
{
  zpt_resbufW* wide = nullptr;
  if (ConvertToW(vectors, &wide) != kKrResultNormal)
    return kKrResultError;
  const int code = zpt_grvecsW(wide, matrix);
  zpt_relrbW(wide);
  return code;
}

int CKrAPIImpl::zpt_getbackgroundcolorref(unsigned long* colorRef)
{
  ResetZPCERRNO();
  CKrDocument* document = GetKrDocument();
  CKrDisplayDevice* device = document ? document->GetKrDisplayDevice() : nullptr;
  if (!colorRef || !device)
    return kKrResultError;
  *colorRef = device->GetBackgroundColor();
  return kKrResultNormal;
}

// Hiding the text window is no success of the call's own.
int CKrAPIImpl::zpt_graphscr()
{
  ResetZPCERRNO();
  if (CKrMainFrame* frame = mainFrame())
    if (frame->IsTextWindowVisible())
      frame->ShowTextWindow(false);
  return kKrResultError;
}

int CKrAPIImpl::zpt_activate_progress_barW(const wchar_t* label)
{
  ResetZPCERRNO();
  CKrMainFrame* frame = mainFrame();
  if (CKrStatusBar* bar = frame ? frame->GetStatusBar() : nullptr)
    bar->StartProgressor(CKrString(label ? label : L""));
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_activate_progress_barA(const char* label)
{
  return zpt_activate_progress_barW(FromA(label).c_str());
}

int CKrAPIImpl::zpt_hide_progress_bar()
{
  ResetZPCERRNO();
  CKrMainFrame* frame = mainFrame();
  if (CKrStatusBar* bar = frame ? frame->GetStatusBar() : nullptr)
    bar->StopProgressor();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_set_progress_state(int value)
{
  ResetZPCERRNO();
  CKrMainFrame* frame = mainFrame();
  if (CKrStatusBar* bar = frame ? frame->GetStatusBar() : nullptr)
    bar->MeterProgress(double(value));
  return kKrResultNormal;
}

// Box -2 is the status bar's coordinate label, -1 the MODEMACRO text; no
// box clears both.
int CKrAPIImpl::zpt_grtextW(const wchar_t* text, int* box, void*)
{
  ResetZPCERRNO();
  CKrMainFrame* frame = mainFrame();
  CKrStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
  const CKrString shown(text ? text : L"");
  auto setModeMacro = [this](const CKrString& value) {
    try
    {
      OdSysVarInfoPtr info = odSysVarLookup(OdString(L"MODEMACRO"));
      if (!info.isNull())
        info->setValue(GetKrDatabase(), OdResBuf::newRb(OdResBuf::kRtString, value.toOdString()).get());
    }
    catch (const OdError&)
    {
    }
  };
  if (!box)
  {
    if (bar)
      bar->SetText(CKrString(), false);
    setModeMacro(CKrString());
    return 5019;
  }
  if (*box == -2)
  {
    if (bar)
      bar->SetText(shown, false);
    return kKrResultNormal;
  }
  if (*box == -1)
  {
    setModeMacro(shown);
    return kKrResultNormal;
  }
  return 5019;
}

int CKrAPIImpl::zpt_grtextA(const char* text, int* box, void* reserved)
{
  return zpt_grtextW(text ? FromA(text).c_str() : nullptr, box, reserved);
}
