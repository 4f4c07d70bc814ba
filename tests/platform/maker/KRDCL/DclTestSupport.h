// Shared by the dialog-library tests: one application for the widgets,
// message boxes answered by themselves, files in a folder of the test's own,
// and a dialog's tiles written out one per line.
#pragma once

#include <krdcl/DclDialog.h>
#include <krdcl/DclReader.h>

#include <kernel/KrMessageBox.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

inline void EnsureDialogApplication()
{
  static int argc = 1;
  static char name[] = "krdcl_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance())
    new QApplication(argc, argv);
  CKrMessageBox::setTestMode(true);
}

inline QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
  const QString path = dir.filePath(name);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(text);
  return path;
}

// One line per tile with a widget: kind, widget class, key, the label the
// widget shows, the value, and the marks disabled, default and cancel.
inline QString DescribeTiles(const KrDcl::Dialog& dialog)
{
  QStringList lines;
  for (const auto& tile : dialog.tiles())
  {
    QWidget* widget = tile->widget;
    if (!widget || tile->kind() == QLatin1String("dialog") || tile->kind() == QLatin1String("spacer"))
      continue;
    QString line = tile->kind() + QLatin1Char(':') + QString::fromLatin1(widget->metaObject()->className());
    if (!tile->key().isEmpty())
      line += QStringLiteral(" key=") + tile->key();
    QString label;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      label = button->text();
    else if (auto* box = qobject_cast<QGroupBox*>(widget))
      label = box->title();
    else if (auto* text = qobject_cast<QLabel*>(widget))
      label = text->text();
    else if (tile->label)
      label = tile->label->text();
    if (!label.isEmpty())
      line += QStringLiteral(" \"") + label + QLatin1Char('"');
    const QString value = dialog.value(*tile);
    if (!value.isEmpty() && !qobject_cast<QLabel*>(widget))
      line += QStringLiteral(" value=") + value;
    if (!widget->isEnabled())
      line += QStringLiteral(" disabled");
    if (auto* push = qobject_cast<QPushButton*>(widget); push && push->isDefault())
      line += QStringLiteral(" default");
    if (tile.get() == dialog.cancelTile())
      line += QStringLiteral(" cancel");
    lines << line;
  }
  return lines.join(QLatin1Char('\n'));
}
