// The result code of the kit error that a call raises (eOk when none).
#pragma once

#include <kit/OdError.h>

template <class F>
OdResult errorCode(F&& f)
{
  try
  {
    f();
  }
  catch (const OdError& e)
  {
    return e.code();
  }
  return eOk;
}
