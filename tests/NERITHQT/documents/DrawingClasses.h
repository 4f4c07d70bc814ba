// The kernel's and the program's drawing classes and the kernel's database
// reactor class, described for one test and taken away after it. The
// kernel's base class stays when something else described it first.
#pragma once

#include <documents/KrDatabaseImpl.h>

#include <kernel/KrDatabase.h>
#include <kernel/KrReactors.h>

class DrawingClasses
{
public:
  DrawingClasses()
  {
    if (!CKrDatabase::desc())
    {
      CKrDatabase::rxInit();
      m_ownsBase = true;
    }
    CKrDatabaseImpl::rxInit();
    CKrDatabaseReactor::rxInit();
  }
  ~DrawingClasses()
  {
    CKrDatabaseReactor::rxUninit();
    CKrDatabaseImpl::rxUninit();
    if (m_ownsBase)
      CKrDatabase::rxUninit();
  }
  DrawingClasses(const DrawingClasses&) = delete;
  DrawingClasses& operator=(const DrawingClasses&) = delete;

private:
  bool m_ownsBase = false;
};
