// The "action" elements of commands, prompt answers and selections.
#include "actionrecorder/KrActionRecordsImpl.h"
#include "actionrecorder/KrPropertyRecords.h"

#include <QDomElement>

namespace
{
const QString kType = QStringLiteral("type");
const QString kMode = QStringLiteral("mode");
const QString kStatus = QStringLiteral("return_status");
const QString kResult = QStringLiteral("result");

// A missing or unreadable attribute gives 0, because toInt returns 0 on failure; an element
// without a mode therefore loads as mode 0.
int intAttribute(const QDomElement& element, const QString& name) { return element.attribute(name).toInt(); }

// The element's first descendant of the name, then its following siblings of that name.
template <class Visit>
void forEachNamed(const QDomElement& parent, const QString& name, Visit visit)
{
  // elementsByTagName searches at every depth, so the first match may sit below a direct child.
  // From there only its following siblings are walked: matches under another parent are not
  // visited, and without a match nothing is called.
  QDomNodeList found = parent.elementsByTagName(name);
  if (found.isEmpty())
    return;
  for (QDomElement e = found.at(0).toElement(); !e.isNull(); e = e.nextSiblingElement(name))
    visit(e);
}

// A null result adds no attribute, and readResult turns the missing attribute back into null, so
// "no result" survives a save and load.
void setResult(QDomElement& element, const OdResBufPtr& result)
{
  if (!result.isNull())
    element.setAttribute(kResult, CKrActionSaver::ToBase64(result));
}

OdResBufPtr readResult(const QDomElement& element)
{
  return element.hasAttribute(kResult) ? CKrActionSaver::FromBase64(element.attribute(kResult)) : OdResBufPtr();
}
} // namespace

CKrActionSaver* KrGetSaver(CKrActionRecord* record)
{
  if (!record)
    return nullptr;
  // Only these four kinds have a saver; other records, such as a system-variable change, give
  // null. The saver base is unrelated to the record base, so the pointer has to cross over by
  // dynamic_cast, which also gives null for a record that does not derive from the saver.
  if (dynamic_cast<CKrUserCommand*>(record) || dynamic_cast<CKrUserInteraction*>(record) ||
      dynamic_cast<CKrPropertyChanged*>(record) || dynamic_cast<CKrUserSelection*>(record))
    return dynamic_cast<CKrActionSaver*>(record);
  return nullptr;
}

// Picks the record class from the element's type and lets the record read its own attributes. An
// unknown type gives null. With inputAlias set, "interaction" is read like "input"; without it, an
// element of that type gives null.
CKrActionRecordPtr KrLoadRecord(QDomElement& element, bool inputAlias)
{
  const QString type = element.attribute(kType);
  CKrActionRecordPtr record;
  if (type == QLatin1String("command"))
    record = KrNewRecord<CKrUserCommandImpl>().get();
  else if (type == QLatin1String("input") || (inputAlias && type == QLatin1String("interaction")))
    record = KrNewRecord<CKrUserInteractionImpl>().get();
  else if (type == QLatin1String("selection"))
    record = KrNewRecord<CKrUserSelectionImpl>().get();
  else if (type == QLatin1String("property"))
    record = KrNewRecord<CKrPropertyChangedImpl>().get();
  // dynamic_cast of a null record is null, so an unknown type skips the load. The result of
  // LoadXML is not passed on.
  if (CKrActionSaver* saver = dynamic_cast<CKrActionSaver*>(record.get()))
    saver->LoadXML(element);
  return record;
}

// ---------------------------------------------------------------------------

bool CKrUserCommandImpl::SaveXML(QDomElement& element)
{
  element.setAttribute(kType, QStringLiteral("command"));
  element.setAttribute(QStringLiteral("name"), GlobalNameText().toQString());
  // The two flags are written only when set; LoadXML reads a missing one as false.
  if (m_actionMacro)
    element.setAttribute(QStringLiteral("action_macro"), 1);
  if (m_restoreSelection)
    element.setAttribute(QStringLiteral("restore_selection"), 1);
  return true;
}

bool CKrUserCommandImpl::LoadXML(QDomElement& element)
{
  const OdString name(element.attribute(QStringLiteral("name")).toStdWString().c_str());
  // The file holds one name, so a loaded command has the same text as its global and its local
  // name.
  m_globalName = OdResBuf::newRb(OdResBuf::kRtString, name);
  m_localName = OdResBuf::newRb(OdResBuf::kRtString, name);
  // The presence of the attribute sets this flag, whatever its text, while the next flag needs a
  // non-zero number.
  m_actionMacro = element.hasAttribute(QStringLiteral("action_macro"));
  m_restoreSelection = intAttribute(element, QStringLiteral("restore_selection")) != 0;
  return true;
}

bool CKrUserInteractionImpl::SaveXML(QDomElement& element)
{
  element.setAttribute(kType, QStringLiteral("input"));
  // The mode is stored as its number, so changing the order of the enum's values would change the
  // meaning of files already saved.
  element.setAttribute(kMode, int(m_mode));
  element.setAttribute(kStatus, m_status);
  if (!m_rawInput.isEmpty())
    element.setAttribute(QStringLiteral("raw_input"), m_rawInput.toQString());
  setResult(element, m_result);
  return true;
}

bool CKrUserInteractionImpl::LoadXML(QDomElement& element)
{
  m_mode = _Mode(intAttribute(element, kMode));
  m_status = intAttribute(element, kStatus);
  if (element.hasAttribute(QStringLiteral("raw_input")))
    m_rawInput = element.attribute(QStringLiteral("raw_input"));
  m_result = readResult(element);
  return true;
}

bool CKrUserSelectionImpl::SaveXML(QDomElement& element)
{
  QDomDocument document = element.ownerDocument();
  element.setAttribute(kType, QStringLiteral("selection"));
  element.setAttribute(kMode, int(m_type));
  element.setAttribute(kStatus, m_status);
  setResult(element, m_result);
  // m_methods and m_points run in parallel: m_points[i] holds the points given with m_methods[i].
  // Two methods with one and two points become two "interaction" elements with one and two "point"
  // children.
  for (unsigned int i = 0; i < m_methods.size(); ++i)
  {
    QDomElement step = document.createElement(QStringLiteral("interaction"));
    step.setAttribute(kMode, m_methods[i]);
    for (const OdGePoint3d& point : m_points.at(i))
    {
      QDomElement p = document.createElement(QStringLiteral("point"));
      // A point travels as a complete value with its type code: 4 bytes of code and three 8-byte
      // reals make 28 bytes, or 40 base64 characters.
      p.setAttribute(QStringLiteral("data"), ToBase64(OdResBuf::newRb(OdResBuf::kRtPoint3d, point)));
      step.appendChild(p);
    }
    element.appendChild(step);
  }
  return true;
}

bool CKrUserSelectionImpl::LoadXML(QDomElement& element)
{
  m_type = Type(intAttribute(element, kMode));
  m_status = intAttribute(element, kStatus);
  m_result = readResult(element);
  forEachNamed(element, QStringLiteral("interaction"), [this](QDomElement& step) {
    OdArray<OdGePoint3d> points;
    forEachNamed(step, QStringLiteral("point"), [&points](QDomElement& p) {
      if (!p.hasAttribute(QStringLiteral("data")))
        return;
      // Data that holds no 3-D point is skipped.
      OdResBufPtr value = FromBase64(p.attribute(QStringLiteral("data")));
      if (!value.isNull() && value->restype() == OdResBuf::kRtPoint3d)
        points.push_back(value->getPoint3d());
    });
    // Both arrays grow together, even for a step without a readable point, which adds an empty
    // list. Otherwise later methods would be paired with the wrong points.
    m_methods.push_back(intAttribute(step, kMode));
    m_points.push_back(points);
  });
  return true;
}
