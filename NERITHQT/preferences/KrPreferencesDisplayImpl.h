// How the drawing windows, the command window, the toolbars, the ribbon and
// the quick-input fields look. Several setters act on the running windows.
#pragma once

#include "preferences/KrPreferenceGroup.h"

#include <kernel/KrPreferences.h>

// The command window's colours, font and size and the toolbar button size
// have constructor values; their setters act only on a change.
#define KR_PREFERENCES_DISPLAY(X)                                                                                  \
  X(LayoutDisplayMargins, FlagInt, bool, true, KR_SAVED)                                                            \
  X(LayoutDisplayPaper, FlagInt, bool, true, KR_SAVED)                                                              \
  X(LayoutDisplayPaperShadow, FlagInt, bool, true, KR_SAVED)                                                        \
  X(LayoutShowPlotSetup, FlagInt, bool, true, KR_SAVED)                                                             \
  X(LayoutCreateViewport, FlagInt, bool, true, KR_SAVED)                                                            \
  X(DisplayScrollBars, FlagInt, bool, false, KR_SAVED)                                                              \
  X(DisplayScreenMenu, FlagInt, bool, false, KR_SAVED)                                                              \
  X(DisplayLayoutTabs, FlagInt, bool, true, KR_SAVED)                                                               \
  X(TrueColorImages, FlagInt, bool, false, KR_SAVED)                                                                \
  X(DockedVisibleLines, Int, int, 0, KR_SAVED)                                                                      \
  X(GraphicsWinModelBackgrndColor, Int, unsigned int, 0x000000, KR_SAVED)                                           \
  X(ModelCrosshairColor, Int, unsigned int, 0xFFFFFF, KR_SAVED)                                                     \
  X(GraphicsWinLayoutBackgrndColor, Int, unsigned int, 0xFFFFFF, KR_SAVED)                                          \
  X(TextWinBackgrndColor, Int, unsigned int, 0x000000, KR_CTOR)                                                     \
  X(TextWinTextColor, Int, unsigned int, 0x000000, KR_CTOR)                                                         \
  X(LayoutCrosshairColor, Int, unsigned int, 0x000000, KR_SAVED)                                                    \
  X(AutoTrackingVecColor, Int, unsigned int, 0xFFFFFF, KR_SAVED)                                                    \
  X(LayoutAutoTrackingVecColor, Int, unsigned int, 0x000000, KR_SAVED)                                              \
  X(TextFont, Text, CKrString, "Courier", KR_CTOR)                                                                  \
  X(TextFontStyle, Int, int, 0, KR_SAVED)                                                                           \
  X(TextFontSize, Int, int, 10, KR_CTOR)                                                                            \
  X(HistoryLines, Int, int, 400, KR_SAVED)                                                                          \
  X(CrosshairTintMode, FlagInt, bool, true, KR_SAVED)                                                               \
  X(CrosshairXAxisColor, Int, unsigned int, 0x0000FF, KR_SAVED)                                                     \
  X(CrosshairYAxisColor, Int, unsigned int, 0x00FF00, KR_SAVED)                                                     \
  X(CrosshairZAxisColor, Int, unsigned int, 0xFF0000, KR_SAVED)                                                     \
  X(UseLargeToolbarsButtons, FlagInt, bool, false, KR_CTOR | kPreferenceCompared)                                   \
  X(DisplayOptionToolbar, FlagInt, bool, false, KR_SAVED)                                                           \
  X(LineTypeShowDetails, FlagInt, bool, false, KR_SAVED)                                                            \
  X(PropertiesWindowDisplayMode, Int, int, 2, KR_SAVED)                                                             \
  X(LargeToolbarsIconSize, Int, int, 24, KR_SAVED)                                                                  \
  X(SmallToolbarsIconSize, Int, int, 20, KR_SAVED)                                                                  \
  X(LargeRibbonBigButtonIconSize, Int, int, 32, KR_SAVED)                                                           \
  X(SmallRibbonBigButtonIconSize, Int, int, 24, KR_SAVED)                                                           \
  X(LargeRibbonSmallButtonIconSize, Int, int, 24, KR_SAVED)                                                         \
  X(SmallRibbonSmallButtonIconSize, Int, int, 20, KR_SAVED)                                                         \
  X(ColorComboBoxSortMode, FlagInt, bool, false, KR_SAVED)                                                          \
  X(RefeditBackgrndColor, Int, unsigned int, 0x5B5B5B, KR_SAVED)                                                    \
  X(OptionsToolbarMode, Int, int, 0, KR_SAVED)                                                                      \
  X(RibbonDisplayMode, FlagInt, bool, false, KR_SAVED)                                                              \
  X(RibbonMinimizedMode, FlagInt, bool, false, KR_SAVED)                                                            \
  X(RibbonWorkspaceVisible, FlagInt, bool, true, KR_SAVED)                                                          \
  X(QuickInputBkgColor, Int, unsigned int, 0x999999, KR_SAVED)                                                      \
  X(QuickInputBorderColor, Int, unsigned int, 0x000000, KR_SAVED)                                                   \
  X(QuickInputTextColor, Int, unsigned int, 0x000000, KR_SAVED)                                                     \
  X(QuickInputDimLinesColor, Int, unsigned int, 0x999999, KR_SAVED)

class CKrPreferencesDisplayImpl : public CKrPreferencesDisplay, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesDisplayImpl();

  // Refreshes the toolbars and restyles the command window; nothing before
  // the main window exists.
  void Apply();
  void ApplyUseLargeToolbarsButtons();
  // The icon-size setters only store; these show the new sizes.
  void ApplyLargeToolbarsIconSize() { ApplyUseLargeToolbarsButtons(); }
  void ApplySmallToolbarsIconSize() { ApplyUseLargeToolbarsButtons(); }
  void ApplyColorComboBoxSortMode() {}

  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_DISPLAY)

protected:
  void OnChanged(int index, bool changed) override;

private:
  void restyleCommandWindow();
};
