// The bridge between the add-in module and the interface library: the module
// resolves getOmInterface in the library and calls it through this interface.
#pragma once

#include <om/omExport.h>

class QLibrary;
class omApplication;

class OM_ABSTRACT_API omInterface_x
{
public:
  // The root interface object of the add-in interface (an omApplication_i).
  virtual omApplication* getOmApplicationI() = 0;
  // Hangs the root under the application wrapper, registers its event manager
  // with it and installs the library's translations.
  virtual void connect(omApplication* application) = 0;
  // Deletes the process-wide bridge; the caller must not touch it afterwards.
  virtual void disConnect() = 0;
  // Calls the add-in's "connectToOmbrel" with a new application handle.
  virtual bool ConnectCppAddinToOmbrel(QLibrary* library, int number) = 0;
  virtual ~omInterface_x() = default;
};

// Signature of the entry that the add-in module resolves by name.
typedef omInterface_x* (*omGetOmInterfaceFunc)();
