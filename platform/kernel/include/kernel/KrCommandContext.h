// The command context of a document: the stack of running commands.
#pragma once

#include <kernel/KrString.h>

class CKrCommandContext
{
public:
  virtual ~CKrCommandContext() = default;

  // The name of the running command; empty when none runs.
  virtual CKrString GetActiveCommandName() const = 0;
};
