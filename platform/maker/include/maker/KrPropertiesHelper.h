// Custom widgets of the commands library on the main window's properties
// palette: the library adds and removes them through the helper that the
// main window installs once, when its palette is made.
#pragma once

#include <QWidget>

// A widget of the library's own, shown on the palette below the properties.
class CKrCustomPropertiesWidget : public QWidget
{
  Q_OBJECT
public:
  explicit CKrCustomPropertiesWidget(QWidget* parent = nullptr) : QWidget(parent) {}
};

class CKrPropertiesHelper
{
public:
  virtual ~CKrPropertiesHelper() = default;

  // Shows the widget on the palette, which holds it until it is removed.
  virtual void addCustomWidget(CKrCustomPropertiesWidget* widget) = 0;
  // Takes the widget off the palette; it belongs to the caller again.
  virtual void removeCustomWidget(CKrCustomPropertiesWidget* widget) = 0;
};

// The helper the library goes through (not owned; null before the main
// window installs it).
void SetPropertiesHelper(CKrPropertiesHelper* helper);
CKrPropertiesHelper* GetPropertiesHelper();
