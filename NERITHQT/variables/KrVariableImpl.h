// The registry of the system variables: a class of static operations that
// files every variable in the kit's dictionary at start-up and carries out
// each change of an application-level or kit-registry variable.
#pragma once

#include "variables/KrVariable.h"

#include <kernel/KrDocument.h>

#include <kit/EditorImpl.h>
#include <kit/GePoint2d.h>

#include <cmath>
#include <utility>

class CKrVariableImpl
{
public:
  CKrVariableImpl() = delete;

  // Files all variables once, at kit start, after the host application
  // services exist: MENUNAME, the application level, per drawing, computed,
  // then the kit registry; RE_INIT moves to "RE-INIT" and CTAB gets its type
  // mapper. Errors of the kit pass to the caller.
  static void Initialize();
  // Looks up every name the registration files and changes nothing: a name
  // filed with something other than a variable's record raises
  // OdError_NotThatKindOfClass here, before any of the program's variables
  // is filed, instead of halfway through the registration.
  static void Check();
  // True when a folder exists at the path; a relative path is taken from the
  // working folder, the empty path is that folder, a file is no folder.
  static bool IsDirExists(CKrString path);
  // CTAB as a layout's name: the kit's mapping between a dictionary item's id
  // and its name, over the layout dictionary (made when the drawing has none).
  static OdResult MapTypeFn_LayoutId(OdDbDatabase* pDb, OdResBuf* pValue, int toStored);

  // One change of a host-held variable: an unchanged value is taken at once;
  // a different one that failed its test (valid false) is refused (false);
  // otherwise the editor reactors hear it will change, the active drawing's
  // undo records the old value, out (the kit's copy, may be null) and the
  // holder take the value, and the reactors hear it changed.
  template <int Id, class T>
  static bool set_impl(CKrSysVariable<Id, T>* holder, T value, const CKrString& name, bool valid, T* out);

  // The special accessors of single variables. Without a specialisation they
  // are the plain ones: the held value, and set_impl. A specialisation is
  // declared in KrVariableSpecials.h before any use.
  template <int Id, class T>
  static T get(const CKrSysVariable<Id, T>* holder)
  {
    return holder->m_value;
  }
  template <int Id, class T>
  static bool set(CKrSysVariable<Id, T>* holder, T value, const CKrString& name, bool valid, T* out)
  {
    return set_impl<Id, T>(holder, std::move(value), name, valid, out);
  }

  // Whether two values of a variable are the same for a setter: reals
  // exactly (NaN never), texts letter by letter, 2-D points within the
  // kit's tolerance.
  template <class T>
  static bool sameValue(const T& a, const T& b)
  {
    return a == b;
  }

  // The variable whose changes the undo never records: the last prompt is
  // output, not drawing state.
  static constexpr int kNoUndoRecord = KrSysVarId::kLASTPROMPT;

private:
  // The name as the kit's string; made again only when a caller passes
  // another text than the one before.
  template <int Id>
  static const OdString& nameText(const CKrString& name)
  {
    static OdString text;
    if (text.compare(name.c_str()) != 0)
      text = name.toOdString();
    return text;
  }

  // The undo filer of the active document's drawing, made ready for a record
  // of the caller's; null without a document, a drawing or undo recording.
  static OdDbDwgFiler* undoFilerOfActiveDrawing();
};

template <>
inline bool CKrVariableImpl::sameValue<OdGePoint2d>(const OdGePoint2d& a, const OdGePoint2d& b)
{
  return a.isEqualTo(b, OdGeContext::gTol);
}

template <int Id, class T>
bool CKrVariableImpl::set_impl(CKrSysVariable<Id, T>* holder, T value, const CKrString& name, bool valid, T* out)
{
  if (sameValue(holder->m_value, value))
    return true;
  if (!valid)
    return false;
  // Without the kit's editor (before kit start, in tools) there is nobody to tell.
  OdSmartPtr<OdRxEventImpl> editor;
  if (OdEditorPtr any = odedEditor())
    editor = OdRxEventImpl::cast(any.get());
  const OdString& text = nameText<Id>(name);
  if (!editor.isNull())
    editor->fire_sysVarWillChange(nullptr, text);
  if (Id != kNoUndoRecord)
  {
    if (OdDbDwgFiler* filer = undoFilerOfActiveDrawing())
    {
      filer->wrAddress(OdDbDatabase::desc());
      filer->wrInt16(OdInt16(Id));
      CKrResBufVariant(holder->m_value).Write(filer);
    }
  }
  if (out)
    *out = value;
  holder->m_value = std::move(value);
  if (!editor.isNull())
    editor->fire_sysVarChanged(nullptr, text);
  return true;
}

#include "variables/KrVariableSpecials.h"
