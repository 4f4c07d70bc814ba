// The input modes of a document's point input: object snaps, tracking and
// the orthogonal constraint.
#pragma once

class CKrInputPointManager
{
public:
  virtual ~CKrInputPointManager() = default;

  // The object snaps in force for input (OSMODE bits).
  virtual void SetCurrentOSMODE(int osmode) = 0;
  virtual void EnableOtrackCalculation(bool enable) = 0;
  virtual void EnableOrthoCalculation(bool enable) = 0;
};
