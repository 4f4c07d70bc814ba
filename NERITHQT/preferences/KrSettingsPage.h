// One page of a settings dialog: a form of labelled fields, each bound to a
// preference or a system variable through a reader and a writer. The page
// shows what the readers give and writes back, on Apply, only the fields
// the user changed.
#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

class QFormLayout;

struct CKrSettingField
{
  enum Kind
  {
    kFlag,    // bool, a check box
    kInteger, // int, a spin box from minimum to maximum
    kReal,    // double, a spin box from minimum to maximum with `decimals`
    kColour,  // unsigned int 0x00BBGGRR, a button that opens a colour chooser
    kText,    // QString, a line
    kFont,    // QString, a font family
    kPaths,   // QStringList, one folder a line
    kChoice   // int, the index into `choices`
  };

  QString key; // the widget's object name
  QString label;
  Kind kind = kFlag;
  std::function<QVariant()> read;
  std::function<void(const QVariant&)> write;
  double minimum = 0.0;
  double maximum = 0.0;
  int decimals = 4;
  QStringList choices;
};

class CKrSettingsPage : public QWidget
{
  Q_OBJECT

public:
  // Fields without a reader or a writer are left out.
  CKrSettingsPage(const std::vector<CKrSettingField>& fields, QWidget* parent = nullptr);

  // Writes the fields whose shown value differs from what they first showed;
  // the number of values written.
  int Apply();
  // The field's editor, found by its key; none for an unknown key.
  QWidget* Editor(const QString& key) const;
  // What the field's editor shows, in the field's value type.
  QVariant Shown(const QString& key) const;
  // Puts a value into the field's editor as the user would.
  void Show(const QString& key, const QVariant& value);

  static QColor ColourOf(unsigned int value);
  static unsigned int ValueOf(const QColor& colour);

private:
  struct Entry
  {
    CKrSettingField field;
    QWidget* editor = nullptr;
    QVariant initial;
  };

  QWidget* makeEditor(const CKrSettingField& field);
  QVariant shown(const Entry& entry) const;
  void show(Entry& entry, const QVariant& value);
  const Entry* entry(const QString& key) const;

  std::vector<Entry> m_entries;
};
