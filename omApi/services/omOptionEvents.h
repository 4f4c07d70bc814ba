// Application-option change events: a changed application variable that is
// behind one of the options reaches the application's event sink as the
// change notice of its family, with its option number.
#pragma once

#include <kit/Editor.h>
#include <kit/RxObject.h>

#include <functional>

class omApplicationEvents;

class omOptionEvents : public OdStaticRxObject<OdEditorReactor>
{
public:
  using SinkFunc = std::function<omApplicationEvents*()>;
  // Registers with the kit's editor for its life.
  explicit omOptionEvents(SinkFunc sink);
  ~omOptionEvents() override;
  omOptionEvents(const omOptionEvents&) = delete;
  omOptionEvents& operator=(const omOptionEvents&) = delete;

  // Variables of a drawing (a database of an open document) are not
  // application options and send nothing.
  void sysVarChanged(OdDbDatabase* database, const OdString& name) override;

private:
  SinkFunc m_sink;
  bool m_registered = false;
};
