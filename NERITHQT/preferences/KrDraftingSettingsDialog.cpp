/*
 * Builds three settings pages from lists of fields, each bound to a system variable, and puts them
 * into tabs. The field functions describe a page, CKrSettingsPage makes the editors and writes the
 * values. The tab order has to match the Page enum, since ShowPage uses the enum value as the tab
 * index. OK runs ApplyAll over the pages before the dialog closes; Cancel never gets there.
 */
#include "preferences/KrDraftingSettingsDialog.h"

#include "preferences/KrSettingsPage.h"
#include "preferences/KrVariableFields.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
using KrVariableFields::Bit;
using KrVariableFields::Coordinate;
using KrVariableFields::Value;

// For the free functions below, which have no tr of their own. The context is the dialog's class
// name, so their texts are translated together with those of its members.
QString tr(const char* text) { return QCoreApplication::translate("CKrDraftingSettingsDialog", text); }

constexpr double kLargest = 1.0e9;
// While this OSMODE bit is set, the chosen modes stay stored but do not act: 16389 is 16384 + 4 +
// 1, Endpoint and Center chosen but switched off.
constexpr int kSnapsSuspended = 16384;

// SNAPUNIT and GRIDUNIT are points, so each takes two fields: index 0 for X and 1 for Y.
std::vector<CKrSettingField> snapAndGrid()
{
  return {
      Value(QStringLiteral("SNAPMODE"), tr("Snap on (F9)"), CKrSettingField::kFlag),
      Coordinate(QStringLiteral("SNAPUNIT"), 0, tr("Snap X spacing"), 0.0, kLargest),
      Coordinate(QStringLiteral("SNAPUNIT"), 1, tr("Snap Y spacing"), 0.0, kLargest),
      Value(QStringLiteral("GRIDMODE"), tr("Grid on (F7)"), CKrSettingField::kFlag),
      Coordinate(QStringLiteral("GRIDUNIT"), 0, tr("Grid X spacing"), 0.0, kLargest),
      Coordinate(QStringLiteral("GRIDUNIT"), 1, tr("Grid Y spacing"), 0.0, kLargest),
      Value(QStringLiteral("ORTHOMODE"), tr("Ortho on (F8)"), CKrSettingField::kFlag),
  };
}

// AUTOSNAP is shared between pages: bit 8 is edited here, bit 16 on the object snap page.
std::vector<CKrSettingField> polarTracking()
{
  return {
      Bit(QStringLiteral("AUTOSNAP"), 8, tr("Polar tracking on (F10)")),
      Value(QStringLiteral("POLARANG"), tr("Increment angle"), CKrSettingField::kReal, 0.0, 360.0),
      Value(QStringLiteral("POLARDIST"), tr("Polar snap distance"), CKrSettingField::kReal, 0.0, kLargest),
  };
}

std::vector<CKrSettingField> objectSnap()
{
  struct Mode
  {
    int bit;
    const char* label;
  };
  // Each mode is one bit of OSMODE, so choices add up: Midpoint and Intersection give 2 + 32 = 34.
  // The labels stay untranslated in this static table and pass through tr each time the fields are
  // built.
  static const Mode modes[] = {{1, "Endpoint"},      {2, "Midpoint"},  {4, "Center"},      {8, "Node"},
                               {16, "Quadrant"},     {32, "Intersection"}, {64, "Insertion"}, {128, "Perpendicular"},
                               {256, "Tangent"},     {512, "Nearest"},  {2048, "Apparent intersection"},
                               {4096, "Extension"},  {8192, "Parallel"}};
  std::vector<CKrSettingField> fields = {
      Bit(QStringLiteral("OSMODE"), kSnapsSuspended, tr("Object snap on (F3)"), true),
      Bit(QStringLiteral("AUTOSNAP"), 16, tr("Object snap tracking on (F11)")),
  };
  for (const Mode& mode : modes)
    fields.push_back(Bit(QStringLiteral("OSMODE"), mode.bit, tr(mode.label)));
  return fields;
}
} // namespace

CKrDraftingSettingsDialog::CKrDraftingSettingsDialog(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("DraftingSettingsDialog"));
  setWindowTitle(tr("Drafting Settings"));
  auto* layout = new QVBoxLayout(this);
  m_pTabs = new QTabWidget(this);
  layout->addWidget(m_pTabs);
  // These three calls must keep the order of the Page enum, or ShowPage opens the wrong tab.
  addPage(tr("Snap and Grid"), new CKrSettingsPage(snapAndGrid()));
  addPage(tr("Polar Tracking"), new CKrSettingsPage(polarTracking()));
  addPage(tr("Object Snap"), new CKrSettingsPage(objectSnap()));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CKrDraftingSettingsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CKrDraftingSettingsDialog::reject);
  layout->addWidget(buttons);
}

void CKrDraftingSettingsDialog::addPage(const QString& title, CKrSettingsPage* page)
{
  m_pTabs->addTab(page, title);
  // A plain pointer is enough here, because the tab widget owns the page.
  m_pages.push_back(page);
}

CKrDraftingSettingsDialog::Page CKrDraftingSettingsDialog::PageForTab(int tab)
{
  // Five tab numbers map to three pages: 4 gives kObjectSnap, which is tab index 2.
  switch (tab)
  {
  case 2: return kPolarTracking;
  case 3:
  case 4: return kObjectSnap;
  default: return kSnapAndGrid;
  }
}

void CKrDraftingSettingsDialog::ShowPage(Page page) { m_pTabs->setCurrentIndex(int(page)); }

CKrSettingsPage* CKrDraftingSettingsDialog::PageOf(const QString& key) const
{
  for (CKrSettingsPage* page : m_pages)
    if (page->Editor(key))
      return page;
  return nullptr;
}

int CKrDraftingSettingsDialog::ApplyAll()
{
  int written = 0;
  for (CKrSettingsPage* page : m_pages)
    written += page->Apply();
  return written;
}

void CKrDraftingSettingsDialog::accept()
{
  // The values are written while the editors are still open; only then does the base class close
  // the dialog.
  ApplyAll();
  QDialog::accept();
}
