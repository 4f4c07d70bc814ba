// The accessors of the per-drawing and computed system variables: the
// common setter pipeline with its notices and undo record, the computed
// getter and setter that defer to the kit's former functions, the defaults
// of a new drawing and the special accessors of single variables.
#pragma once

#include <documents/KrDatabaseImpl.h>
#include <variables/KrSysVars.h>
#include <variables/KrVariable.h>

#include <kernel/KrReactors.h>
#include <kernel/KrResBufVariant.h>
#include <kernel/KrString.h>

#include <type_traits>

class CKrVariableImplDrawing
{
public:
  typedef CKrDatabaseReactor::VariableNotice Notice;

  CKrVariableImplDrawing() = delete;

  // The drawing's own reactors, first added first: the generic notice with
  // the name, then the variable's own notice, before the next reactor. A
  // reactor removed during the walk is not called any more.
  static void fireWillChange(CKrDatabaseImpl* pDb, Notice notice, const OdString& name);
  static void fireChanged(CKrDatabaseImpl* pDb, Notice notice, const OdString& name);

  // The kit editor's notices of a variable of the drawing.
  static void fireEditorWillChange(CKrDatabaseImpl* pDb, const OdString& name);
  static void fireEditorChanged(CKrDatabaseImpl* pDb, const OdString& name);

  // The variable record of a change: the database class, the id and the
  // value before the change.
  static void WriteVariableRecord(OdDbDwgFiler* pFiler, short id, const CKrResBufVariant& oldValue);

  // The defaults of the program's own variables for the drawing's
  // MEASUREMENT (1 metric, 0 imperial); any other value leaves them. The
  // values are stored directly: no check, notice or undo record.
  static void SetVariablesDefault(CKrDatabaseImpl* pDb);

  // The member pipeline: an unchanged value is taken with no effect, a
  // refused one (valid false) changes nothing and gives false; otherwise
  // the drawing's reactors and then the editor's hear the change before and
  // after the value is stored, and the old value goes to the drawing's undo.
  template <int id, class T>
  static bool set_impl(CKrVariable<id, T>* pVariable, typename std::common_type<T>::type value,
                       CKrDatabaseImpl* pDb, const CKrString& name, bool valid, Notice willChange, Notice changed);

  // A computed variable: through the kit's former setter when it had one
  // (every value, unchecked), else the member pipeline.
  template <int id, class T>
  static bool set_impl(CKrQuasiVariable<id, T>* pVariable, typename std::common_type<T>::type value,
                       CKrDatabaseImpl* pDb, const CKrString& name, bool valid, Notice willChange, Notice changed);

  // A computed variable: the kit's former getter when it had one, else the
  // held value.
  template <int id, class T>
  static T get_impl(const CKrQuasiVariable<id, T>* pVariable, const OdDbDatabase* pDb);

  // Special accessors of single variables; defined for the ids that have one.
  template <int id, class T>
  static T get(const CKrVariable<id, T>* pVariable, const OdDbDatabase* pDb);
  template <int id, class T>
  static bool set(CKrVariable<id, T>* pVariable, typename std::common_type<T>::type value, CKrDatabaseImpl* pDb,
                  const CKrString& name, bool valid, Notice willChange, Notice changed);
};

template <int id, class T>
bool CKrVariableImplDrawing::set_impl(CKrVariable<id, T>* pVariable, typename std::common_type<T>::type value,
                                      CKrDatabaseImpl* pDb, const CKrString& name, bool valid, Notice willChange,
                                      Notice changed)
{
  // A NaN never equals anything, so it is always a change.
  if (pVariable->m_value == value)
    return true;
  if (!valid)
    return false;
  // Each variable's setter passes its own name: the kit's text of it is made once.
  static const OdString& kept = *new OdString(name.toOdString());
  OdString other;
  const OdString& text = kept.str() == name.str() ? kept : (other = name.toOdString());
  fireWillChange(pDb, willChange, text);
  fireEditorWillChange(pDb, text);
  pDb->assertWriteEnabled(false, true);
  if (OdDbDwgFiler* pFiler = pDb->undoFiler())
    WriteVariableRecord(pFiler, short(id), CKrResBufVariant(pVariable->m_value));
  pVariable->m_value = value;
  fireChanged(pDb, changed, text);
  fireEditorChanged(pDb, text);
  return true;
}

template <int id, class T>
bool CKrVariableImplDrawing::set_impl(CKrQuasiVariable<id, T>* pVariable, typename std::common_type<T>::type value,
                                      CKrDatabaseImpl* pDb, const CKrString& name, bool valid, Notice willChange,
                                      Notice changed)
{
  if (OdSysVarSetFn kitSetter = CKrQuasiVariable<id, T>::s_oldSetFn)
  {
    // The kit's record keeps the value (and its undo) and checks it itself; a
    // value it refuses changes nothing.
    OdResBufPtr pValue = CKrResBufVariant(value).GetResBuf();
    try
    {
      kitSetter(pDb, pValue.get());
    }
    catch (const OdError&)
    {
      return false;
    }
    return true;
  }
  return set_impl(static_cast<CKrVariable<id, T>*>(pVariable), value, pDb, name, valid, willChange, changed);
}

template <int id, class T>
T CKrVariableImplDrawing::get_impl(const CKrQuasiVariable<id, T>* pVariable, const OdDbDatabase* pDb)
{
  if (OdSysVarGetFn kitGetter = CKrQuasiVariable<id, T>::s_oldGetFn)
  {
    OdResBufPtr pValue = kitGetter(pDb);
    return CKrResBufVariant(pValue.get(), const_cast<OdDbDatabase*>(pDb)).template as<T>();
  }
  return pVariable->m_value;
}

// The variables with special accessors, as the table marks them.
#define KR_DRAWING_SPECIAL_GET_DECL(NAME, TYPE, ID, RO) \
  template <>                                          \
  TYPE CKrVariableImplDrawing::get<ID, TYPE>(const CKrVariable<ID, TYPE>*, const OdDbDatabase*);
#define KR_DRAWING_SPECIAL_SET_DECL(NAME, TYPE, ID, RO)                                                        \
  template <>                                                                                                 \
  bool CKrVariableImplDrawing::set<ID, TYPE>(CKrVariable<ID, TYPE>*, TYPE, CKrDatabaseImpl*, const CKrString&, \
                                             bool, Notice, Notice);
KR_SYSVARS_DRAWING_SPECIAL_GET(KR_DRAWING_SPECIAL_GET_DECL)
KR_SYSVARS_DRAWING_SPECIAL_SET(KR_DRAWING_SPECIAL_SET_DECL)
KR_SYSVARS_COMPUTED_SPECIAL_GET(KR_DRAWING_SPECIAL_GET_DECL)
KR_SYSVARS_COMPUTED_SPECIAL_SET(KR_DRAWING_SPECIAL_SET_DECL)
#undef KR_DRAWING_SPECIAL_GET_DECL
#undef KR_DRAWING_SPECIAL_SET_DECL
