// Binding templates of the per-drawing and computed system variables: a
// variable's record in the kit's dictionary, and the holder of its value in
// every drawing database.
#pragma once

#include <kit/SysVarInfo.h>

template <int id, class T>
class CKrVariable : public OdSysVarInfo
{
public:
  enum { kId = id };
  typedef T value_type;

  // The value the drawing holds.
  T m_value{};
};

// A variable of a name the kit had: its former getter and setter, empty
// when the kit had none.
template <int id, class T>
class CKrQuasiVariable : public CKrVariable<id, T>
{
public:
  static OdSysVarGetFn s_oldGetFn;
  static OdSysVarSetFn s_oldSetFn;
};

template <int id, class T>
OdSysVarGetFn CKrQuasiVariable<id, T>::s_oldGetFn = nullptr;
template <int id, class T>
OdSysVarSetFn CKrQuasiVariable<id, T>::s_oldSetFn = nullptr;
