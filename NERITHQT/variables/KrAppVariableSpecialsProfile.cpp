// Hand-written accessors of application-level variables that the current
// profile keeps: the annotation scale in its drafting preferences and four
// files of its file locations. Their values are not held by the variables
// and change with the profile; a change is no variable change (no notice,
// no undo record).
#include "variables/KrVariableSpecialsSupport.h"

#include <kernel/KrPreferences.h>
#include <kernel/KrSystemFiles.h>

using namespace KrVariableSpecials;

namespace
{
// Whether the active drawing shows a sheet; false without a drawing.
bool sheetIsCurrent()
{
  OdSmartPtr<CKrDatabase> drawing = activeDrawing();
  return !drawing.isNull() && !drawing->getTILEMODE();
}

OdString fileLocation(CKrString (CKrSystemFiles::*getter)() const)
{
  CKrSystemFiles* files = currentFileLocations();
  return files ? (files->*getter)().toOdString() : OdString();
}

bool setFileLocation(void (CKrSystemFiles::*setter)(const CKrString&), const OdString& value)
{
  CKrSystemFiles* files = currentFileLocations();
  if (!files)
    return false;
  (files->*setter)(CKrString(value));
  return true;
}
}

KR_SPECIAL_GET(ANNOAUTOSCALE, short)
{
  CKrPreferencesDrafting* drafting = currentDrafting();
  if (!drafting)
    return holder->m_value;
  return short(sheetIsCurrent() ? drafting->GetSheetAnnoautoscaleValue() : drafting->GetModelAnnoautoscaleValue());
}

KR_SPECIAL_SET(ANNOAUTOSCALE, short)
{
  // A value outside the scale's range, or one with no drawing to say model
  // or sheet, is refused rather than kept for the wrong space.
  CKrPreferencesDrafting* drafting = currentDrafting();
  OdSmartPtr<CKrDatabase> drawing = activeDrawing();
  if (!valid || drawing.isNull() || !drafting)
    return false;
  const int scale = value;
  if (drawing->getTILEMODE())
    drafting->SetModelAnnoautoscaleValue(scale);
  else
    drafting->SetSheetAnnoautoscaleValue(scale);
  return true;
}

KR_SPECIAL_GET(DCTCUST, OdString) { return fileLocation(&CKrSystemFiles::GetCustomDictionary); }
KR_SPECIAL_SET(DCTCUST, OdString) { return setFileLocation(&CKrSystemFiles::SetCustomDictionary, value); }
KR_SPECIAL_GET(DCTMAIN, OdString) { return fileLocation(&CKrSystemFiles::GetMainDictionary); }
KR_SPECIAL_SET(DCTMAIN, OdString) { return setFileLocation(&CKrSystemFiles::SetMainDictionary, value); }
KR_SPECIAL_GET(FONTMAP, OdString) { return fileLocation(&CKrSystemFiles::GetFontFileMap); }
KR_SPECIAL_SET(FONTMAP, OdString) { return setFileLocation(&CKrSystemFiles::SetFontFileMap, value); }
KR_SPECIAL_GET(MTEXTED, OdString) { return fileLocation(&CKrSystemFiles::GetTextEditor); }
KR_SPECIAL_SET(MTEXTED, OdString) { return setFileLocation(&CKrSystemFiles::SetTextEditor, value); }
