// The document family's save events: a save beginning and completing, sent
// to the event sink of the document object whose drawing it is.
#pragma once

#include <kernel/KrReactors.h>

#include <kit/RxObject.h>

class omDocument_o;

class omDocumentEventsReactor : public OdStaticRxObject<CKrEditorReactor>
{
public:
  // Registers with the kit's editor for its life.
  omDocumentEventsReactor();
  ~omDocumentEventsReactor() override;
  omDocumentEventsReactor(const omDocumentEventsReactor&) = delete;
  omDocumentEventsReactor& operator=(const omDocumentEventsReactor&) = delete;

  void beginSaveEx(OdDbDatabase* database, const OdString& intendedName, int fileType, int version) override;
  void saveComplete(OdDbDatabase* database, const OdString& actualName) override;

  // The save-as option of a file type and drawing version.
  static int saveOptionOf(int fileType, int version);

private:
  bool m_registered = false;
};
