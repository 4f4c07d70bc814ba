// The hand-written accessors of single application-level variables: explicit
// specialisations of CKrVariableImpl::get<Id,T> and CKrVariableImpl::set<Id,T>,
// declared here, before any use, and defined in their own source files. A
// variable without one keeps the plain accessors.
#pragma once

// SDI: switched on only while at most one drawing is open; a refusal is
// written to the command line and reported to the caller.
template <>
bool CKrVariableImpl::set<KrSysVarId::kSDI, bool>(CKrSysVariable<KrSysVarId::kSDI, bool>* holder, bool value,
                                                  const CKrString& name, bool valid, bool* out);
// FILETABSTATE: reads 0 while SDI is on, and refuses every value but 0 then.
template <>
short CKrVariableImpl::get<KrSysVarId::kFILETABSTATE, short>(
    const CKrSysVariable<KrSysVarId::kFILETABSTATE, short>* holder);
template <>
bool CKrVariableImpl::set<KrSysVarId::kFILETABSTATE, short>(CKrSysVariable<KrSysVarId::kFILETABSTATE, short>* holder,
                                                            short value, const CKrString& name, bool valid,
                                                            short* out);
// UOSNAP: one snap setting for the three kinds of underlay (PDFOSNAP,
// DWFOSNAP, DGNOSNAP): their common value, 2 when they differ; setting it
// sets all three or, when one of them fails, none.
template <>
short CKrVariableImpl::get<KrSysVarId::kUOSNAP, short>(const CKrSysVariable<KrSysVarId::kUOSNAP, short>* holder);
template <>
bool CKrVariableImpl::set<KrSysVarId::kUOSNAP, short>(CKrSysVariable<KrSysVarId::kUOSNAP, short>* holder, short value,
                                                      const CKrString& name, bool valid, short* out);
// TEXTED: shows DTEXTED and passes an accepted value on to it.
template <>
short CKrVariableImpl::get<KrSysVarId::kTEXTED, short>(const CKrSysVariable<KrSysVarId::kTEXTED, short>* holder);
template <>
bool CKrVariableImpl::set<KrSysVarId::kTEXTED, short>(CKrSysVariable<KrSysVarId::kTEXTED, short>* holder, short value,
                                                      const CKrString& name, bool valid, short* out);

// The other variables with accessors of their own, by what they read. The
// declarations take the form of the two templates; KR_SPECIAL_GET_DECL and
// KR_SPECIAL_SET_DECL spell them.
#define KR_SPECIAL_GET_DECL(NAME, T)                                                                            \
  template <>                                                                                                   \
  T CKrVariableImpl::get<KrSysVarId::k##NAME, T>(const CKrSysVariable<KrSysVarId::k##NAME, T>* holder);
#define KR_SPECIAL_SET_DECL(NAME, T)                                                                            \
  template <>                                                                                                   \
  bool CKrVariableImpl::set<KrSysVarId::k##NAME, T>(CKrSysVariable<KrSysVarId::k##NAME, T>* holder, T value,    \
                                                    const CKrString& name, bool valid, T* out);

// Values of the current profile: the annotation scale of the drafting
// preferences (model or sheet, by the active drawing's TILEMODE) and four
// files of the file locations. A setter refuses when the profile cannot
// keep the value.
KR_SPECIAL_GET_DECL(ANNOAUTOSCALE, short)
KR_SPECIAL_SET_DECL(ANNOAUTOSCALE, short)
KR_SPECIAL_GET_DECL(DCTCUST, OdString)
KR_SPECIAL_SET_DECL(DCTCUST, OdString)
KR_SPECIAL_GET_DECL(DCTMAIN, OdString)
KR_SPECIAL_SET_DECL(DCTMAIN, OdString)
KR_SPECIAL_GET_DECL(FONTMAP, OdString)
KR_SPECIAL_SET_DECL(FONTMAP, OdString)
KR_SPECIAL_GET_DECL(MTEXTED, OdString)
KR_SPECIAL_SET_DECL(MTEXTED, OdString)

// Names for other variables: DIMFIT is the active drawing's, OSNAPHATCH a
// bit of OSOPTIONS, SELECTBOX is PICKBOX; LANGUAGE takes only a language
// that has its translations.
KR_SPECIAL_GET_DECL(DIMFIT, short)
KR_SPECIAL_SET_DECL(DIMFIT, short)
KR_SPECIAL_GET_DECL(OSNAPHATCH, int)
KR_SPECIAL_SET_DECL(OSNAPHATCH, int)
KR_SPECIAL_GET_DECL(SELECTBOX, int)
KR_SPECIAL_SET_DECL(SELECTBOX, int)
KR_SPECIAL_SET_DECL(LANGUAGE, int)

// The documents, the in-place edit and the workspace: setting them acts on
// their owner.
KR_SPECIAL_GET_DECL(ACTDB, short)
KR_SPECIAL_SET_DECL(ACTDB, short)
KR_SPECIAL_GET_DECL(REFEDITNAME, OdString)
KR_SPECIAL_SET_DECL(REFEDITNAME, OdString)
KR_SPECIAL_GET_DECL(BEDITNAME, OdString)
KR_SPECIAL_SET_DECL(BEDITNAME, OdString)
KR_SPECIAL_GET_DECL(WSCURRENT, OdString)
KR_SPECIAL_SET_DECL(WSCURRENT, OdString)

// Views of the user interface and of the active drawing, read afresh each time.
KR_SPECIAL_GET_DECL(CLEANSCREENSTATE, short)
KR_SPECIAL_GET_DECL(DIMANNO, short)
KR_SPECIAL_GET_DECL(OPMSTATE, short)
KR_SPECIAL_GET_DECL(SCREENSIZE, OdGePoint2d)
KR_SPECIAL_GET_DECL(VPMAXIMIZEDSTATE, short)
KR_SPECIAL_GET_DECL(ADCSTATE, short)
KR_SPECIAL_GET_DECL(CLISTATE, short)
KR_SPECIAL_GET_DECL(DRSTATE, short)
KR_SPECIAL_GET_DECL(ACTRECORDERSTATE, short)

// The environment: folders, the locale, the memory in use, the product.
KR_SPECIAL_GET_DECL(ACADPREFIX, OdString)
KR_SPECIAL_GET_DECL(CPROFILE, OdString)
KR_SPECIAL_GET_DECL(LOCALE, OdString)
KR_SPECIAL_GET_DECL(MEMORYSIZE, int)
KR_SPECIAL_GET_DECL(MYDOCUMENTSPREFIX, OdString)
KR_SPECIAL_GET_DECL(PLATFORM, OdString)
KR_SPECIAL_GET_DECL(ROAMABLEROOTPREFIX, OdString)
KR_SPECIAL_GET_DECL(TEMPPREFIX, OdString)
KR_SPECIAL_GET_DECL(PRODUCT, OdString)
KR_SPECIAL_GET_DECL(PROGRAM, OdString)
KR_SPECIAL_GET_DECL(BUILDVERSION, OdString)

#undef KR_SPECIAL_SET_DECL
#undef KR_SPECIAL_GET_DECL
