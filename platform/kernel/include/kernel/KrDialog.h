// The kernel's dialog base and help call. In test mode a modal dialog is not
// shown: exec hands it to the test's answerer, which may set its widgets and
// returns the result.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class CKrDialog : public QDialog
{
public:
  CKrDialog(QWidget* parent, bool modal, Qt::WindowFlags flags = Qt::WindowFlags());

  int exec() override;

  // The help topic of the dialog; 0 when it has none.
  virtual int GetHelpId() const { return 0; }
  // Called for the Help button; the base does nothing.
  virtual void Help() {}

  using Answerer = std::function<int(CKrDialog&)>;
  // Installs (or with an empty function removes) the test answerer.
  static void SetTestAnswerer(Answerer answerer);
  // True while a test answerer is installed.
  static bool HasTestAnswerer();
};

class CKrHelp
{
public:
  // Opens the help collection at a topic; with an empty path the viewer's
  // default collection is used.
  static void Help(const QString& collection, int topic, QWidget* parent);

  // The viewer that Help calls; without one Help does nothing.
  using Viewer = std::function<void(const QString& collection, int topic, QWidget* parent)>;
  static void SetViewer(Viewer viewer);
  // True while a viewer is installed.
  static bool HasViewer();
};
