#include <maker/KrGeometryDrag.h>

#include <kit/DbDatabase.h>
#include <kit/OdError.h>
#include <kit/OdStreamBuf.h>
#include <kit/RxSystemServices.h>

#include <QCoreApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QUrl>
#include <QWidget>

#include <map>

namespace
{
// The drags of this process by their tokens.
std::map<unsigned long long, const CKrGeometryDrag*>& drags()
{
  static std::map<unsigned long long, const CKrGeometryDrag*> map;
  return map;
}

QString tr(const char* text) { return QCoreApplication::translate("CKrMainTracker", text); }
} // namespace

std::unique_ptr<CKrGeometryDrag> CKrGeometryDrag::Prepare(OdDbDatabase* source, const OdDbObjectIdArray& ids,
                                                          const OdGePoint3d& basePoint, QString* error)
{
  OdDbObjectIdArray live;
  for (const OdDbObjectId& id : ids)
    if (!id.isNull() && !id.isErased() && id.database() == source)
      live.push_back(id);
  if (!source || live.isEmpty())
    return nullptr;
  std::unique_ptr<CKrGeometryDrag> drag(new CKrGeometryDrag);
  drag->m_pSource = source;
  drag->m_ids = live;
  drag->m_basePoint = basePoint;

  // An empty file of a unique name that outlives the QTemporaryFile.
  {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/ombrel-drag-XXXXXX.dxf"));
    file.setAutoRemove(false);
    if (!file.open())
    {
      if (error)
        *error = tr("Unable to create temporary file.");
      return nullptr;
    }
    drag->m_fileName = file.fileName();
  }
  try
  {
    OdDbDatabasePtr copy = source->wblock(live, basePoint);
    OdStreamBufPtr stream = odSystemServices()->createFile(OdString(drag->m_fileName.toStdWString().c_str()),
                                                           Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways);
    copy->writeFile(stream.get(), OdDb::kDxf, OdDb::kDHL_CURRENT, false, 16);
  }
  catch (const OdError&)
  {
    QFile::remove(drag->m_fileName);
    if (error)
      *error = tr("Can't create temporary file");
    return nullptr;
  }

  // A token no one can guess and that is never zero.
  do
    drag->m_token = QRandomGenerator::global()->generate64();
  while (drag->m_token == 0 || drags().count(drag->m_token));
  drags()[drag->m_token] = drag.get();

  drag->m_pMimeData.reset(new QMimeData);
  drag->m_pMimeData->setText(QString::fromLatin1(Command()));
  drag->m_pMimeData->setUrls({QUrl::fromLocalFile(drag->m_fileName)});
  drag->m_pMimeData->setData(QString::fromLatin1(TokenFormat()),
                             QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
                                 QByteArray::number(drag->m_token));
  return drag;
}

CKrGeometryDrag::~CKrGeometryDrag()
{
  drags().erase(m_token);
  if (!m_fileName.isEmpty())
    QFile::remove(m_fileName);
}

const CKrGeometryDrag* CKrGeometryDrag::Resolve(const QMimeData* data)
{
  if (!data || !data->hasFormat(QString::fromLatin1(TokenFormat())))
    return nullptr;
  const QList<QByteArray> parts = data->data(QString::fromLatin1(TokenFormat())).split(' ');
  if (parts.size() != 2)
    return nullptr;
  bool pidOk = false, tokenOk = false;
  const qint64 pid = parts[0].toLongLong(&pidOk);
  const unsigned long long token = parts[1].toULongLong(&tokenOk);
  if (!pidOk || !tokenOk || pid != QCoreApplication::applicationPid())
    return nullptr;
  auto found = drags().find(token);
  return found == drags().end() ? nullptr : found->second;
}

QMimeData* CKrGeometryDrag::TakeMimeData() { return m_pMimeData.release(); }

OdDbObjectIdArray CKrGeometryDrag::Ids() const
{
  OdDbObjectIdArray ids;
  for (const OdDbObjectId& id : m_ids)
    if (!id.isErased())
      ids.push_back(id);
  return ids;
}

Qt::DropAction CKrGeometryDrag::Exec(QWidget* source)
{
  QMimeData* data = TakeMimeData();
  if (!data || !source)
  {
    delete data;
    return Qt::IgnoreAction;
  }
  // The drag object is owned here and goes when the drag has ended.
  std::unique_ptr<QDrag> drag(new QDrag(source));
  drag->setMimeData(data);
  QPixmap pixmap(13, 9);
  pixmap.fill(Qt::transparent);
  drag->setPixmap(pixmap);
  drag->setHotSpot(QPoint(-2, -16));
  // A plain drag moves; Ctrl makes it a copy.
  return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}
