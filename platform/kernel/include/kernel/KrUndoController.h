// The undo controllers of the system's drawings (the normal one and the one
// that keeps its data in a file) as the host application services see them.
#pragma once

#include <kit/DbUndoController.h>

class CKrUndoController : public OdDbUndoController
{
public:
  // Permanent undo keeps the records beyond the controller's usual limits.
  virtual void EnablePermanentUndo(bool enable) = 0;
};
