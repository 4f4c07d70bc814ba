/*
 * Lets a replaceable callback answer dialogs instead of the user, and passes help requests to a
 * viewer set from outside. Both callbacks are process-wide and start empty.
 */
#include <kernel/KrDialog.h>

namespace
{
CKrDialog::Answerer& answerer()
{
  static CKrDialog::Answerer value;
  return value;
}

CKrHelp::Viewer& viewer()
{
  static CKrHelp::Viewer value;
  return value;
}
}

CKrDialog::CKrDialog(QWidget* parent, bool modal, Qt::WindowFlags flags) : QDialog(parent, flags)
{
  setModal(modal);
}

int CKrDialog::exec()
{
  if (answerer())
  {
    // The dialog is not shown; setResult keeps result() in step with the returned value.
    const int result = answerer()(*this);
    setResult(result);
    return result;
  }
  return QDialog::exec();
}

bool CKrDialog::HasTestAnswerer() { return bool(answerer()); }

void CKrDialog::SetTestAnswerer(Answerer value)
{
  answerer() = std::move(value);
}

void CKrHelp::Help(const QString& collection, int topic, QWidget* parent)
{
  // Without a viewer the request is dropped silently.
  if (viewer())
    viewer()(collection, topic, parent);
}

bool CKrHelp::HasViewer() { return bool(viewer()); }

void CKrHelp::SetViewer(Viewer value)
{
  viewer() = std::move(value);
}
