// The ".am" file of an action macro: XML in UTF-8, one "action" element per
// saved record under the root "macro".
#include "actionrecorder/KrActionMacroImpl.h"
#include "actionrecorder/KrActionRecordsImpl.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace
{
void fail(CKrString* reason, const QString& text)
{
  if (reason)
    *reason = CKrString(text);
}

QString tr(const char* text) { return QCoreApplication::translate("CKrActionMacroImpl", text); }
} // namespace

bool CKrActionMacroImpl::SaveXML(QDomElement& root)
{
  root.setAttribute(QStringLiteral("name"), m_globalName.toQString());
  KrSaveRecords(root, m_actions);
  return true;
}

bool CKrActionMacroImpl::Save(const CKrString& path, CKrString* reason)
{
  const QString file = path.toQString();
  const QString folder = QFileInfo(file).absolutePath();
  if (file.isEmpty() || !QDir().mkpath(folder))
    return fail(reason, tr("The folder \"%1\" cannot be created.").arg(folder)), false;
  QDomDocument document;
  QDomElement root = document.createElement(QStringLiteral("macro"));
  document.appendChild(root);
  SaveXML(root);
  // The new text goes to a file beside the old one, which it replaces only
  // once it is whole.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly))
    return fail(reason, tr("The file \"%1\" cannot be written: %2").arg(file, out.errorString())), false;
  QTextStream stream(&out);
  stream.setCodec("UTF-8");
  document.save(stream, 4, QDomNode::EncodingFromTextStream);
  stream.flush();
  if (stream.status() != QTextStream::Ok || !out.commit())
    return fail(reason, tr("The file \"%1\" cannot be written: %2").arg(file, out.errorString())), false;
  return true;
}

bool CKrActionMacroImpl::Load(const CKrString& path)
{
  QFile file(path.toQString());
  if (!file.open(QIODevice::ReadOnly))
    return false;
  QDomDocument document;
  if (!document.setContent(&file, true))
    return false;
  QDomElement root = document.documentElement();
  return LoadXML(root);
}

bool CKrActionMacroImpl::LoadXML(QDomElement& root)
{
  const QString name = root.attribute(QStringLiteral("name"));
  SetName(CKrString(name), CKrString(name));
  QDomNodeList found = root.elementsByTagName(QStringLiteral("action"));
  if (found.isEmpty())
    return true;
  for (QDomElement e = found.at(0).toElement(); !e.isNull(); e = e.nextSiblingElement(QStringLiteral("action")))
  {
    CKrActionRecordPtr record = KrLoadRecord(e, true);
    if (!record.isNull())
      m_actions.push_back(record);
  }
  return true;
}
