// The summary information of one drawing for add-ins: five texts and the
// ordered list of named custom properties. Every call reads the drawing's
// summary anew; every change writes it back at once.
#pragma once

#include "omDrawingProperties_u.h"

class OdDbDatabase;

class omDrawingProperties_o : public omDrawingProperties_u
{
public:
  // parent is the document object that keeps it.
  explicit omDrawingProperties_o(omObject* parent);

  int IsSame(omDrawingProperties* other) override;
  int get_Author(QString* text) override;
  int put_Author(const QString& text) override;
  int get_Keywords(QString* text) override;
  int put_Keywords(const QString& text) override;
  int get_Comments(QString* text) override;
  int put_Comments(const QString& text) override;
  int get_Title(QString* text) override;
  int put_Title(const QString& text) override;
  int get_Subject(QString* text) override;
  int put_Subject(const QString& text) override;
  int AddCustomProperty(const QString& name, const QString& value) override;
  int RemoveCustomProperty(const QString& name) override;
  int RemoveCustomPropertyAt(long index) override;
  int GetCustomPropertyCount(long* count) override;
  int HasCustomProperty(const QString& name, bool* found) override;
  int GetCustomProperty(const QString& name, QString* value) override;
  int GetCustomPropertyAt(long index, QString* name, QString* value) override;
  int SetCustomProperty(const QString& name, const QString& value) override;
  int SetCustomPropertyAt(long index, const QString& value) override;

private:
  // The parent document's drawing; null when the parent is no document or has none.
  OdDbDatabase* database();
};
