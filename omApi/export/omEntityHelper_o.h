// The entity helper: the common object and entity operations applied to any
// wrapper handed over as a plain object. One helper per process.
#pragma once

#include "omEntityHelper_u.h"

class omEntityHelper_o : public omEntityHelper_u
{
public:
  // Made on first use, lives until the process ends; it has no parent.
  static omEntityHelper_o* instance();

  // The first object's IsSame of its type code's class with the second;
  // -1 when the code has no class (outside 1 to 121).
  static int SameByType(int typeCode, omObject* first, omObject* second);

  int IsSame(omEntityHelper* other) override;
  int GetColor(omObject* object, omColor** color) override;
  int SetColor(omObject* object, omColor* color) override;
  int GetLayer(omObject* object, QString* layer) override;
  int SetLayer(omObject* object, const QString& layer) override;
  int GetLineStyle(omObject* object, QString* style) override;
  int SetLineStyle(omObject* object, const QString& style) override;
  int GetVisible(omObject* object, bool* visible) override;
  int SetVisible(omObject* object, bool visible) override;
  int GetLineWeight(omObject* object, omLineWeight_e* weight) override;
  int SetLineWeight(omObject* object, omLineWeight_e weight) override;
  int GetCustomData(omObject* object, const QString& application, omCustomData** data) override;
  int SetCustomData(omObject* object, const QString& application, omCustomData* data) override;
  int Select(omObject* object, bool select, bool* selected) override;
  int GetHyperLink(omObject* object, omHyperLink** link) override;
  int SetHyperLink(omObject* object, omHyperLink* link) override;
  int DeleteCustomData(omObject* object, const QString& application) override;
  int DeleteHyperLink(omObject* object) override;
  int CompareObjects(omObject* object, omObject* other, bool* equal) override;
  int GetHandle(omObject* object, QString* handle) override;
  int GetErased(omObject* object, bool* erased) override;
  int SetErased(omObject* object, bool erased) override;
  int CreateExtensionDictionary(omObject* object, omDictionary** dictionary) override;
  int GetExtensionDictionary(omObject* object, omDictionary** dictionary) override;
  int ReleaseExtensionDictionary(omObject* object, bool* released) override;
  int GetPrintStyle(omObject* object, QString* style) override;
  int SetPrintStyle(omObject* object, const QString& style) override;
  int GetTransparency(omObject* object, omTransparency** transparency) override;
  int SetTransparency(omObject* object, omTransparency* transparency) override;

private:
  omEntityHelper_o() = default;
};
