// The preference groups that remember the last choices of tools: packaging,
// drawing standards, design resources, tablet, tool matrix, duplicate
// removal, dynamic input, layer states, dimension palette and heads-up display.
#pragma once

#include "preferences/KrPreferenceGroup.h"

#include <kernel/KrPreferences.h>

// A field table: X is a macro supplied by whoever expands the table, and it is applied once per
// row to a name, a value kind, the C++ type, the default and KR_SAVED or KR_CTOR. Nothing
// separates the rows, so X has to expand to something complete by itself. The kind does not fix
// the width: Int goes with unsigned short here and with wider types in other tables. An unsigned
// short holds 0 to 65535, so assigning 70000 would leave 4464.
#define KR_PREFERENCES_PACKANDGO(X)                                                                                \
  X(PackageType, Int, unsigned short, 0, KR_SAVED)                                                                  \
  X(SaveFormat, Int, unsigned short, 0, KR_SAVED)                                                                   \
  X(DestFolder, Text, CKrString, "", KR_SAVED)                                                                      \
  X(DestFile, Text, CKrString, "", KR_SAVED)                                                                        \
  X(DestAction, Int, unsigned short, 0, KR_SAVED)                                                                   \
  X(FilePathOption, Int, unsigned short, 0, KR_SAVED)                                                               \
  X(RootFolder, Text, CKrString, "", KR_SAVED)                                                                      \
  X(BindXRef, FlagInt, bool, false, KR_SAVED)                                                                       \
  X(BindType, Int, unsigned short, 0, KR_SAVED)                                                                     \
  X(PurgeDatabase, FlagInt, bool, false, KR_SAVED)                                                                  \
  X(IncludeFont, FlagInt, bool, false, KR_SAVED)                                                                    \
  X(IncludeUnloadedReferences, FlagInt, bool, false, KR_SAVED)                                                      \
  X(IncludePrintConfigs, FlagInt, bool, true, KR_SAVED)                                                             \
  X(SearchPath, Text, CKrString, "", KR_SAVED)

// The flags here are of kind FlagBool, while those of the packaging table are FlagInt, although
// the C++ type is bool in both. The kind is thus a choice of its own, and a row copied from one
// table to another brings its kind along.
#define KR_PREFERENCES_DWGSTANDARDS(X)                                                                             \
  X(IsAutomaticallyFixedOn, FlagBool, bool, false, KR_SAVED)                                                        \
  X(IsShowIgnoredIssuesOn, FlagBool, bool, true, KR_SAVED)                                                          \
  X(PreferredDwsFile, Text, CKrString, "", KR_SAVED)

// "Visibilty" is the stored spelling.
#define KR_PREFERENCES_DESIGNRESOURCES(X)                                                                          \
  X(ContentViewType, Int, unsigned int, 0, KR_SAVED)                                                                \
  X(LastAccessedLocation, Text, CKrString, "", KR_SAVED)                                                            \
  X(HomeLocation, Text, CKrString, "", KR_SAVED)                                                                    \
  X(Favorites, Text, CKrString, "", KR_SAVED)                                                                       \
  X(TreeVisibilty, FlagBool, bool, true, KR_SAVED)                                                                  \
  X(PreviewVisibilty, FlagBool, bool, true, KR_SAVED)                                                               \
  X(PortDesignLibraryFolders, FlagBool, bool, false, KR_SAVED)                                                      \
  X(Properties, Text, CKrString, "", KR_SAVED)                                                                      \
  X(LastBrowsePath, Text, CKrString, "", KR_SAVED)

// Nine left and right pairs, the window and eight sections, make eighteen text rows. The default
// "0,0" reaches X as one argument only because its comma stands inside quotes; a bare 0,0 would
// count as two and shift the columns after it. The section names change from SectFour to
// SectFifth, so they cannot be built from a counter by one pattern.
#define KR_PREFERENCES_TABLET(X)                                                                                   \
  X(WindowLeft, Text, CKrString, "0,0", KR_CTOR)                                                                    \
  X(WindowRight, Text, CKrString, "0,0", KR_CTOR)                                                                   \
  X(SectOneLeft, Text, CKrString, "0,0", KR_CTOR)                                                                   \
  X(SectOneRight, Text, CKrString, "0,0", KR_CTOR)                                                                  \
  X(SectTwoLeft, Text, CKrString, "0,0", KR_CTOR)                                                                   \
  X(SectTwoRight, Text, CKrString, "0,0", KR_CTOR)                                                                  \
  X(SectThreeLeft, Text, CKrString, "0,0", KR_CTOR)                                                                 \
  X(SectThreeRight, Text, CKrString, "0,0", KR_CTOR)                                                                \
  X(SectFourLeft, Text, CKrString, "0,0", KR_CTOR)                                                                  \
  X(SectFourRight, Text, CKrString, "0,0", KR_CTOR)                                                                 \
  X(SectFifthLeft, Text, CKrString, "0,0", KR_CTOR)                                                                 \
  X(SectFifthRight, Text, CKrString, "0,0", KR_CTOR)                                                                \
  X(SectSixthLeft, Text, CKrString, "0,0", KR_CTOR)                                                                 \
  X(SectSixthRight, Text, CKrString, "0,0", KR_CTOR)                                                                \
  X(SectSeventhLeft, Text, CKrString, "0,0", KR_CTOR)                                                               \
  X(SectSeventhRight, Text, CKrString, "0,0", KR_CTOR)                                                              \
  X(SectEighthLeft, Text, CKrString, "0,0", KR_CTOR)                                                                \
  X(SectEighthRight, Text, CKrString, "0,0", KR_CTOR)

// The sub-group "toolbars" of the same settings group belongs to the UI
// customisation; this group neither reads nor writes it.
#define KR_PREFERENCES_MATRIXTOOLBAR(X)                                                                            \
  X(ExtendedView, FlagInt, bool, true, KR_SAVED)                                                                    \
  X(PreferredColumnCount, Int, unsigned int, 1, KR_CTOR)

// Tolerance is the one Real row among these tables, starting at one millionth.
// IgnoreObjectProperties is an unsigned long, which has 32 bits on Windows and 64 on 64-bit Linux,
// so a value above 0xFFFFFFFF does not carry over between them.
#define KR_PREFERENCES_DISCARDDUPLICATES(X)                                                                        \
  X(Tolerance, Real, double, 0.000001, KR_SAVED)                                                                    \
  X(IgnoreObjectProperties, Int, unsigned long, 0, KR_SAVED)                                                        \
  X(OptimizePolyline, FlagBool, bool, true, KR_SAVED)                                                               \
  X(IgnorePolylineWidth, FlagBool, bool, false, KR_SAVED)                                                           \
  X(DonotBreakPolyline, FlagBool, bool, false, KR_SAVED)                                                            \
  X(CombinePartialOverlap, FlagBool, bool, true, KR_SAVED)                                                          \
  X(CombineEndtoEndAligned, FlagBool, bool, true, KR_SAVED)                                                         \
  X(MaintainAssociativity, FlagBool, bool, true, KR_SAVED)

// Both rows use a signed int, unlike the unsigned types of the other Int rows in this header, so a
// negative value can be held and reaches the reader as it is.
#define KR_PREFERENCES_DYNAMICINPUTS(X)                                                                            \
  X(TooltipsTransparency, Int, int, 0, KR_SAVED)                                                                    \
  X(TooltipsSize, Int, int, 0, KR_SAVED)

// Every row but the last of a table ends in a backslash, which has to be the very last character
// of its line. A line comment placed between rows would swallow the rest of the table, since the
// lines are joined before comments are removed.
#define KR_PREFERENCES_LAYERSTATE(X)                                                                               \
  X(HideUnusedLayers, FlagBool, bool, true, KR_SAVED)                                                               \
  X(ViewPortOverrides, FlagBool, bool, true, KR_SAVED)                                                              \
  X(HideDeletedLayersArea, FlagBool, bool, false, KR_SAVED)

// An empty LibraryPath is the default, so code that uses the path has to expect that no folder is
// given, even while DimensionPaletteEnabled starts out true.
#define KR_PREFERENCES_DIMENSIONPALETTE(X)                                                                         \
  X(LibraryPath, Text, CKrString, "", KR_CTOR)                                                                      \
  X(DimensionPaletteEnabled, FlagBool, bool, true, KR_CTOR)

// A table of one row, which is why it fits on the define line without a backslash. A second row
// needs a continuation here first, or it would fall outside the macro.
#define KR_PREFERENCES_HEADSUPDISPLAY(X) X(HeadsUpDisplayEnabled, FlagBool, bool, false, KR_CTOR)

// Joins two bases, the preference type callers know and the common CKrPreferenceGroup. Pointers to
// the two bases need not hold the same address, so going from one to the other takes a static_cast
// through this class or a dynamic_cast, not a reinterpretation of the pointer.
class CKrPreferencesPackAndGoImpl : public CKrPreferencesPackAndGo, public CKrPreferenceGroup
{
public:
  // One object shared by all instances; this line only declares it, so it needs exactly one
  // definition in a source file. If it is built at start-up rather than at compile time, static
  // objects of other source files cannot count on it being ready when they are constructed.
  static const CKrString s_GroupName;
  CKrPreferencesPackAndGoImpl();
  // The members come from the table, so a field is added, dropped or renamed there and not in the
  // class body. Such a change can alter the class layout, so every source that includes this
  // header has to be rebuilt together.
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_PACKANDGO)
};

// Paired in the .cpp with "preferences_dwgstandards". Two of its flags start out differently:
// fixing automatically is off and showing ignored issues is on.
class CKrPreferencesDwgStandardsImpl : public CKrPreferencesDwgStandards, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesDwgStandardsImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_DWGSTANDARDS)
};

// Its text fields all default to empty, so a reader has to tell "no location yet" from a real path
// by testing for the empty string.
class CKrPreferencesDesignResourcesImpl : public CKrPreferencesDesignResources, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesDesignResourcesImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_DESIGNRESOURCES)
};

// Keeps each corner as plain text and does no parsing, so splitting a pair such as "0,0" into
// numbers, and coping with malformed text, falls to the code that reads it.
class CKrPreferencesTabletImpl : public CKrPreferencesTablet, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesTabletImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_TABLET)
};

// The one group here that mixes both last-column tags: ExtendedView is KR_SAVED and
// PreferredColumnCount is KR_CTOR. The tag belongs to the row and not to the group, so a new row
// needs its own choice.
class CKrPreferencesMatrixToolbarImpl : public CKrPreferencesMatrixToolbar, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesMatrixToolbarImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_MATRIXTOOLBAR)
};

// The class name ends in SettingsImpl, the table is plain KR_PREFERENCES_DISCARDDUPLICATES and the
// group string ends in "_settings". A search for one spelling does not find all three.
class CKrPreferencesDiscardDuplicatesSettingsImpl : public CKrPreferencesDiscardDuplicatesSettings,
                                                    public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesDiscardDuplicatesSettingsImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_DISCARDDUPLICATES)
};

// The group string is "preferences_Dynamic_Inputs", with capitals and an extra underscore that the
// class and table names lack.
class CKrPreferencesDynamicInputsImpl : public CKrPreferencesDynamicInputs, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesDynamicInputsImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_DYNAMICINPUTS)
};

// The base is CKrPreferencesLayerStateManager, although the class, the table and the group string
// say only layer state. Code that knows the base has to be searched for under the longer name.
class CKrPreferencesLayerStateImpl : public CKrPreferencesLayerStateManager, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesLayerStateImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_LAYERSTATE)
};

// Both fields are tagged KR_CTOR, as in the tablet and heads-up display groups, where most other
// tables here use KR_SAVED throughout.
class CKrPreferencesDimensionPaletteImpl : public CKrPreferencesDimensionPalette, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesDimensionPaletteImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_DIMENSIONPALETTE)
};

// Even a single flag gets its own class, table and group string, so it takes the same route
// through the two group macros as the larger groups.
class CKrPreferencesHeadsUpDisplayImpl : public CKrPreferencesHeadsUpDisplay, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesHeadsUpDisplayImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_HEADSUPDISPLAY)
};
