/*
 * Puts a device list, a PDF file row and a preview button on top of the page setup dialog. It
 * neither plots nor opens a preview or file dialog itself: the buttons call previewRequested and
 * fileRequested, which the caller sets, and the caller reads the device and file once the dialog
 * is accepted.
 */
#include "KrPlotDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

CKrPlotDialog::CKrPlotDialog(QWidget* parent, const QStringList& devices, const QString& pdf)
    : CKrPageSetupDialog(parent)
{
  m_device = new QComboBox;
  m_device->setObjectName(QStringLiteral("device"));
  m_device->addItems(devices);
  form()->insertRow(0, tr("&Device"), m_device);
  m_file = new QLineEdit(pdf);
  m_file->setObjectName(QStringLiteral("file"));
  auto* browse = new QPushButton(tr("&Browse..."));
  browse->setObjectName(QStringLiteral("browse"));
  auto* row = new QHBoxLayout;
  row->addWidget(m_file);
  row->addWidget(browse);
  form()->insertRow(1, tr("PDF file"), row);
  QPushButton* preview = buttons()->addButton(tr("Pre&view..."), QDialogButtonBox::ActionRole);
  preview->setObjectName(QStringLiteral("preview"));
  connect(preview, &QPushButton::clicked, this, [this] {
    if (previewRequested)
      previewRequested(page());
  });
  connect(browse, &QPushButton::clicked, this, [this] {
    // An empty answer, as from a cancelled file dialog, leaves the name already in the field.
    const QString chosen = fileRequested ? fileRequested(m_file->text()) : QString();
    if (!chosen.isEmpty())
      m_file->setText(chosen);
  });
  // The file counts for the PDF device alone.
  connect(m_device, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, browse](int index) {
    m_file->setEnabled(index == 0);
    browse->setEnabled(index == 0);
  });
}

void CKrPlotDialog::setLayoutName(const QString& name) { setWindowTitle(tr("Plot - %1").arg(name)); }

// Index 0 is the PDF file; the caller takes index n above it as its printer n - 1.
int CKrPlotDialog::device() const { return m_device->currentIndex(); }

QString CKrPlotDialog::pdfFile() const { return m_file->text().trimmed(); }
