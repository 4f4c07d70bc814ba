// The process-wide bridge object of the interface library, reached by the
// add-in module through getOmInterface.
#pragma once

#include <om/omExport.h>
#include <om/omInterface_x.h>
#include <omi/omConnection.h>

class QTranslator;
class omApplication;
class omApplication_c;

class OM_INTERFACE_API omInterface : public omInterface_x
{
public:
  omInterface();
  ~omInterface() override;
  omInterface(const omInterface&) = delete;
  omInterface& operator=(const omInterface&) = delete;

  // The root, or null once the application wrapper it hung under has deleted it.
  omApplication* getOmApplicationI() override;
  void connect(omApplication* application) override;
  void disConnect() override;
  bool ConnectCppAddinToOmbrel(QLibrary* library, int number) override;

  // A new application handle on root, owned by the receiver.
  omApplication_c* getOmApplicationC(omApplication* root);
  // The entry "getAuInterface" of the library "omAutomation.dll", null when missing.
  void* getAuInterface();

private:
  omApplication* root;
  QTranslator* translator = nullptr;
  // Breaks when the root dies with the application wrapper, so the bridge
  // never deletes it twice.
  omConnection rootLink;
};

// Returns the type that omGetOmInterfaceFunc names: the entry is called through it.
extern "C" OM_INTERFACE_API omInterface_x* getOmInterface();
extern "C" OM_INTERFACE_API void destroyOmInterface();
