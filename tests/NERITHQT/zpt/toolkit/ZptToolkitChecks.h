// The add-in of the interface's toolkit tests: a kit module built against the
// kernel and kit headers only, whose checks call the interface as a C add-in
// does and say what came out wrong.
#pragma once

#include <kit/RxModule.h>

#include <string>

class CKrAPI;

class CZptToolkitChecks : public OdRxModule
{
public:
  // Runs the named check in the work folder; empty when all went as it
  // should, else one line per fault found.
  virtual std::string Run(CKrAPI& api, const std::string& check, const std::string& folder) = 0;
};
