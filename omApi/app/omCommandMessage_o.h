// The application's one command message: prints lines on the command line
// of the active drawing for the add-ins (the prompts come later).
#pragma once

#include "../generated/omCommandMessage_u.h"

class omCommandMessage_o : public omCommandMessage_u
{
public:
  omCommandMessage_o() = default;
  int IsSame(omCommandMessage* other) override;
  // 0 when no drawing is open.
  int PrintLine(const QString& text) override;
  int GetLastError(omRunCommandError_e* error) override;

private:
  omRunCommandError_e m_lastError = static_cast<omRunCommandError_e>(0);
};
