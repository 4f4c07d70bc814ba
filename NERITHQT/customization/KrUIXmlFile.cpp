#include "customization/KrUIXmlFile.h"

#include "customization/KrUIImpl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

bool KrReadXmlFile(const QString& path, QDomDocument& document, CKrXmlParseError* error)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
  {
    if (error)
      error->message = file.errorString();
    return false;
  }
  CKrXmlParseError local;
  CKrXmlParseError& e = error ? *error : local;
  return document.setContent(&file, true, &e.message, &e.line, &e.column);
}

QDomDocument KrNewXmlDocument(bool withWarning)
{
  QDomDocument document;
  document.appendChild(
      document.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
  if (withWarning)
    for (const QString& line : CKrUIImpl::GetXMLWarning())
      document.appendChild(document.createComment(line));
  return document;
}

bool KrWriteXmlFile(const QString& path, const QDomDocument& document)
{
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath()))
    return false;
  QSaveFile file(info.absoluteFilePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    return false;
  QTextStream stream(&file);
  stream.setCodec("UTF-8");
  document.save(stream, 4, QDomNode::EncodingFromTextStream);
  stream.flush();
  if (stream.status() != QTextStream::Ok)
  {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
