// A C add-in of the test hooks' tests: a kit module built against the kernel
// and kit headers only that drives the program's test utilities as a test
// driver does.
#pragma once

#include <kit/RxModule.h>

#include <string>

class CKrAPI;
class CKrDocument;

class CTestHooksAddin : public OdRxModule
{
public:
  // Installs a context of its own on the document, compares pictures kept in
  // the folder and removes the context; empty when everything went as it
  // should, else one line per fault.
  virtual std::string Run(CKrAPI& api, CKrDocument* document, const std::string& folder) = 0;
};
