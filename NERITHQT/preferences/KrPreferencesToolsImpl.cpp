/*
 * Gives each tool preference group its definitions, one KR_PREFERENCE_GROUP_DEFINE line per class,
 * joining the class, its field table from the header and the group's name string. The class
 * declaration expands the same table, so a field added to the table reaches both sides without an
 * edit here.
 */
#include "preferences/KrPreferencesToolsImpl.h"

// The quoted names follow no single pattern: "preferences_Dynamic_Inputs" and
// "preferences_DiscardDuplicates_settings" stand beside all-lower-case ones. A name therefore
// cannot be derived from its class and has to be copied exactly.
KR_PREFERENCE_GROUP_DEFINE(CKrPreferencesPackAndGoImpl, KR_PREFERENCES_PACKANDGO, "preferences_packandgo")
KR_PREFERENCE_GROUP_DEFINE(CKrPreferencesDwgStandardsImpl, KR_PREFERENCES_DWGSTANDARDS, "preferences_dwgstandards")
KR_PREFERENCE_GROUP_DEFINE(CKrPreferencesDesignResourcesImpl, KR_PREFERENCES_DESIGNRESOURCES,
                           "preferences_designresources")
KR_PREFERENCE_GROUP_DEFINE(CKrPreferencesTabletImpl, KR_PREFERENCES_TABLET, "preferences_tablet")
KR_PREFERENCE_GROUP_DEFINE(CKrPreferencesMatrixToolbarImpl, KR_PREFERENCES_MATRIXTOOLBAR, "preferences_matrixtoolbar")
KR_PREFERENCE_GROUP_DEFINE(CKrPreferencesDiscardDuplicatesSettingsImpl, KR_PREFERENCES_DISCARDDUPLICATES,
                           "preferences_DiscardDuplicates_settings")
KR_PREFERENCE_GROUP_DEFINE(CKrPreferencesDynamicInputsImpl, KR_PREFERENCES_DYNAMICINPUTS, "preferences_Dynamic_Inputs")
KR_PREFERENCE_GROUP_DEFINE(CKrPreferencesLayerStateImpl, KR_PREFERENCES_LAYERSTATE, "preferences_layerstate")
KR_PREFERENCE_GROUP_DEFINE(CKrPreferencesDimensionPaletteImpl, KR_PREFERENCES_DIMENSIONPALETTE,
                           "preferences_dimensionpalette")
KR_PREFERENCE_GROUP_DEFINE(CKrPreferencesHeadsUpDisplayImpl, KR_PREFERENCES_HEADSUPDISPLAY,
                           "preferences_headsupdisplay")
