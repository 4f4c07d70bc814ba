// The files a script run of the program with add-ins starts from: a file
// written with its folders, and an add-in description that starts one C++
// add-in with the program; and the lines of the trace an add-in wrote.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace
{
bool writeFile(const QString& path, const QByteArray& text)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray description(const QString& name, const QString& library)
{
  return QStringLiteral("<addinmanager><ombrel version=\"\"><addin name=\"%1\" startup=\"1\">"
                        "<button bitmap=\"\"/><cpp pathname=\"%2\" uuid=\"\"/></addin></ombrel></addinmanager>\n")
      .arg(name, library)
      .toUtf8();
}

// A trace file's lines (none when it cannot be read).
inline QStringList readLines(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QStringList();
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace
