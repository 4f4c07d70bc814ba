// The twelve interface colours of the application options, held in the
// current profile's display preferences (the object snap marker in the
// drafting preferences) as 0x00BBGGRR.
#include "omApplicationOptions_o.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrPreferences.h>
#include <kit/CmEntityColor.h>
#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include "values/omValueObjects.h"
#include "omServiceHost.h"

namespace
{
using Getter = unsigned int (CKrPreferencesDisplay::*)() const;
using Setter = void (CKrPreferencesDisplay::*)(const unsigned int&);

struct omElementRow
{
  Getter get;
  Setter set;
};

// Rows 0 to 11; row 5 lives in the drafting preferences.
const omElementRow* rowOf(int element)
{
  static const omElementRow rows[] = {
      {&CKrPreferencesDisplay::GetTextWinBackgrndColor, &CKrPreferencesDisplay::SetTextWinBackgrndColor},
      {&CKrPreferencesDisplay::GetTextWinTextColor, &CKrPreferencesDisplay::SetTextWinTextColor},
      {&CKrPreferencesDisplay::GetCrosshairXAxisColor, &CKrPreferencesDisplay::SetCrosshairXAxisColor},
      {&CKrPreferencesDisplay::GetCrosshairYAxisColor, &CKrPreferencesDisplay::SetCrosshairYAxisColor},
      {&CKrPreferencesDisplay::GetCrosshairZAxisColor, &CKrPreferencesDisplay::SetCrosshairZAxisColor},
      {nullptr, nullptr},
      {&CKrPreferencesDisplay::GetAutoTrackingVecColor, &CKrPreferencesDisplay::SetAutoTrackingVecColor},
      {&CKrPreferencesDisplay::GetGraphicsWinModelBackgrndColor,
       &CKrPreferencesDisplay::SetGraphicsWinModelBackgrndColor},
      {&CKrPreferencesDisplay::GetModelCrosshairColor, &CKrPreferencesDisplay::SetModelCrosshairColor},
      {&CKrPreferencesDisplay::GetLayoutAutoTrackingVecColor, &CKrPreferencesDisplay::SetLayoutAutoTrackingVecColor},
      {&CKrPreferencesDisplay::GetGraphicsWinLayoutBackgrndColor,
       &CKrPreferencesDisplay::SetGraphicsWinLayoutBackgrndColor},
      {&CKrPreferencesDisplay::GetLayoutCrosshairColor, &CKrPreferencesDisplay::SetLayoutCrosshairColor}};
  return element >= 0 && element < 12 ? &rows[element] : nullptr;
}

const int kSnapMarker = 5;
const int kModelBackground = 7;
const int kSheetBackground = 10;

// A stored 0 is true-colour black; a value an index colour shows exactly is
// that index, any other a true colour.
OdCmColor colorOf(unsigned int stored)
{
  OdCmColor color;
  const OdUInt8 red = ODGETRED(stored), green = OdUInt8((stored >> 8) & 0xFF), blue = OdUInt8((stored >> 16) & 0xFF);
  if (stored != 0) {
    const OdUInt8 index = OdCmEntityColor::lookUpACI(red, green, blue);
    const ODCOLORREF exact = OdCmEntityColor::lookUpRGB(index);
    if (ODGETRED(exact) == red && OdUInt8((exact >> 8) & 0xFF) == green && OdUInt8((exact >> 16) & 0xFF) == blue) {
      color.setColorIndex(index);
      return color;
    }
  }
  color.setRGB(red, green, blue);
  return color;
}

bool modelIsActive(CKrDatabase* database)
{
  try {
    return odSysVarGet(database, OdString(L"TILEMODE"))->getInt16() != 0;
  } catch (const OdError&) {
    return true;
  }
}

// The active drawing shows a new background of its current layout at once,
// unless a reference edit is under way.
void showBackground(int element, unsigned int stored)
{
  CKrDocument* document = omServiceHost::activeDocument();
  CKrDatabase* database = omServiceHost::activeDatabase();
  CKrHostAppServices* services = omServiceHost::hostAppServices();
  if (document == nullptr || database == nullptr || document->GetKrDisplayDevice() == nullptr)
    return;
  if (services != nullptr && !services->getREFEDITNAME().isEmpty())
    return;
  if (modelIsActive(database) == (element == kModelBackground))
    document->GetKrDisplayDevice()->SetBackgroundColor(stored);
}
}

int omApplicationOptions_o::GetElementColor(omElementColor_e element, omColor** color)
{
  if (color == nullptr)
    return 0;
  *color = nullptr;
  CKrPreferences* preferences = omServiceHost::currentPreferences();
  CKrPreferencesDisplay* display = preferences != nullptr ? preferences->Display() : nullptr;
  if (display == nullptr || (element == kSnapMarker && preferences->Drafting() == nullptr))
    return 0;
  const omElementRow* row = rowOf(element);
  if (row == nullptr)
    return 1;
  const unsigned int stored = element == kSnapMarker
                                  ? static_cast<unsigned int>(preferences->Drafting()->GetDynaSnapMarkerColor())
                                  : (display->*row->get)();
  omColor_o* made = new omColor_o(omServiceHost::valueOwner());
  made->SetOdColor(colorOf(stored));
  *color = made;
  return 1;
}

int omApplicationOptions_o::SetElementColor(omElementColor_e element, omColor* color)
{
  CKrPreferences* preferences = omServiceHost::currentPreferences();
  CKrPreferencesDisplay* display = preferences != nullptr ? preferences->Display() : nullptr;
  const omElementRow* row = rowOf(element);
  long red = 0, green = 0, blue = 0;
  if (color == nullptr || display == nullptr || row == nullptr || color->GetRGB(&red, &green, &blue) != 1)
    return 0;
  const unsigned int stored = static_cast<unsigned int>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
  if (element == kSnapMarker) {
    if (preferences->Drafting() == nullptr)
      return 0;
    preferences->Drafting()->SetDynaSnapMarkerColor(static_cast<int>(stored));
    return 1;
  }
  (display->*row->set)(stored);
  if (element == kModelBackground || element == kSheetBackground)
    showBackground(element, stored);
  return 1;
}
