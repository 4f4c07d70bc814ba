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
