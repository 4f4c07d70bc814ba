// Five small preference groups: opening and saving drawings, drafting aids,
// selection, point entry and hatching.
#pragma once

#include "preferences/KrPreferenceGroup.h"

#include <kernel/KrPreferences.h>

#define KR_PREFERENCES_OPENSAVE(X)                                                                                 \
  X(FullCRCValidation, FlagInt, bool, false, KR_SAVED)                                                              \
  X(TempFileExtension, Text, CKrString, "om$", KR_SAVED)                                                            \
  X(ProxyImage, Int, int, 1, KR_SAVED)                                                                              \
  X(AutoAudit, FlagInt, bool, false, KR_SAVED)                                                                      \
  X(SaveAsType, Int, int, 36, KR_SAVED)                                                                             \
  X(TryRecovery, FlagInt, bool, true, KR_SAVED)                                                                     \
  X(UseOriginalFormat, FlagInt, bool, false, KR_SAVED)                                                              \
  X(PreserveOriginalFormat, FlagInt, bool, false, KR_SAVED)                                                         \
  X(ForceOpenWithCodepage, Int, int, 1, KR_SAVED)                                                                   \
  X(ForceOpenWithCtbPrintMode, FlagInt, bool, false, KR_SAVED)                                                      \
  X(MetricTemplate, Text, CKrString, "", KR_SAVED)                                                                  \
  X(ImperialTemplate, Text, CKrString, "", KR_SAVED)

#define KR_PREFERENCES_DRAFTING(X)                                                                                 \
  X(DynaSnapMarkerColor, Int, int, 0x00FFFF, KR_SAVED)                                                              \
  X(DynaSnapMarkerSize, Int, int, 10, KR_SAVED)                                                                     \
  X(AlignmentPointAcquisition, Int, int, 0, KR_SAVED)                                                               \
  X(ModelAnnoautoscaleValue, Int, int, -4, KR_SAVED)                                                                \
  X(SheetAnnoautoscaleValue, Int, int, -4, KR_SAVED)

#define KR_PREFERENCES_SELECTION(X) X(PickGroup, FlagInt, bool, false, KR_SAVED)

#define KR_PREFERENCES_ENTERPOINT(X)                                                                               \
  X(RemainOnScreen, FlagInt, bool, false, KR_SAVED)                                                                 \
  X(AngDistTogether, FlagInt, bool, false, KR_SAVED)                                                                \
  X(PresetRelativePoint, FlagInt, bool, false, KR_SAVED)

#define KR_PREFERENCES_HATCH(X) X(DefaultGradientColor, Int, unsigned short, 1, KR_SAVED)

class CKrPreferencesOpenSaveImpl : public CKrPreferencesOpenSave, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesOpenSaveImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_OPENSAVE)
};

class CKrPreferencesDraftingImpl : public CKrPreferencesDrafting, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesDraftingImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_DRAFTING)
};

class CKrPreferencesSelectionImpl : public CKrPreferencesSelection, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesSelectionImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_SELECTION)
};

class CKrPreferencesEnterpointImpl : public CKrPreferencesEnterpoint, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesEnterpointImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_ENTERPOINT)
};

class CKrPreferencesHatchImpl : public CKrPreferencesHatch, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesHatchImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_HATCH)
};
