// The one-shot user-break request of the service hub: the maker's libraries
// set it and consume it. Read and written on the GUI thread only.
#pragma once

class CKrUserBreak
{
public:
  // Consumes a pending request; without one, what the exported UserBreak answers.
  bool userBreak();
  void SetUserBreak(bool userBreak) { m_bUserBreak = userBreak; }

private:
  bool m_bUserBreak = false;
};
