/*
 * Packs selected objects into a drag that other programs can take as a temporary DXF file, while
 * this process can get back to the live objects. Prepare builds the file, the mime data and a
 * token, or returns null. Run hands the data to Qt and waits for the drop. Resolve turns dropped
 * data back into the drag through a map of tokens. That map holds plain pointers, so the
 * destructor takes the entry out along with deleting the file.
 */
#include <maker/KrGeometryDrag.h>

#include <maker/KrGroupsUpdater.h>

#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/DbIdMapping.h>
#include <kit/DbProxyEntity.h>
#include <kit/RxEvent.h>
#include <kit/OdError.h>
#include <kit/OdStreamBuf.h>
#include <kit/RxSystemServices.h>

#include <QCoreApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <map>

namespace
{
// The drags of this process by their tokens.
std::map<unsigned long long, const CKrGeometryDrag*>& drags()
{
  // Does not own the drags: an entry is added at the end of Prepare and is valid until that drag's
  // destructor runs. There is no lock, so drags must be made, resolved and destroyed on one
  // thread.
  static std::map<unsigned long long, const CKrGeometryDrag*> map;
  return map;
}

QString tr(const char* text) { return QCoreApplication::translate("CKrMainTracker", text); }

// The cursor's mark of a geometry drag: a frame of two pixels, black and
// white by turns with white corners, around a clear inside of 9 by 5.
QPixmap dragPixmap()
{
  QImage image(13, 9, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 13; ++x)
    {
      const bool frame = x < 2 || x > 10 || y < 2 || y > 6;
      if (!frame)
        continue;
      const bool corner = (x < 2 || x > 10) && (y < 2 || y > 6);
      // Reads as (corner or odd) ? white : black. So (2, 0) is black and (3, 0) white, while (0,
      // 0) is white for being in a corner.
      image.setPixel(x, y, corner || (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
    }
  return QPixmap::fromImage(image);
}
} // namespace

QString krGetTempFileName(const QString& prefix)
{
  QTemporaryFile file(prefix + QStringLiteral("XXXXXX.dxf"));
  // The file has to outlast this object, since only its name is returned. Deleting it is then up
  // to the caller; an empty name means it could not be made.
  file.setAutoRemove(false);
  if (!file.open())
    return QString();
  return file.fileName();
}

namespace
{
// Hands each dragged object and its copy to the groups updater at the end of the copy.
class CKrGroupCloneReactor : public OdRxEventReactor
{
public:
  explicit CKrGroupCloneReactor(const OdDbObjectIdArray& ids) : m_ids(ids) {}
  void endDeepClone(OdDbIdMapping& idMap) override
  {
    CKrGroupsUpdater updater;
    for (const OdDbObjectId& id : m_ids)
    {
      OdDbIdPair pair(id);
      // Ids that were not cloned in this copy have no partner to hand on and are skipped.
      if (!idMap.compute(pair) || !pair.isCloned())
        continue;
      OdDbEntityPtr source = OdDbEntity::cast(pair.key().openObject().get());
      OdDbEntityPtr clone = OdDbEntity::cast(pair.value().openObject().get());
      if (!source.isNull() && !clone.isNull())
        updater.Add(source.get(), clone.get());
    }
    updater.Update();
  }

private:
  // A reference, so the array must live as long as the reactor does.
  const OdDbObjectIdArray& m_ids;
};

bool holdsProxies(const OdDbObjectIdArray& ids)
{
  for (const OdDbObjectId& id : ids)
    if (!OdDbProxyEntity::cast(id.openObject().get()).isNull())
      return true;
  return false;
}

// The copy of the objects, with the group reactor listening; proxy entities refuse it.
OdDbDatabasePtr copyForDrag(OdDbDatabase* source, const OdDbObjectIdArray& ids, const OdGePoint3d& basePoint)
{
  // Checked before the reactor is added and anything is copied. Prepare catches this code and
  // turns it into the message for the user.
  if (holdsProxies(ids))
    throw OdError(eNotAllowedForThisProxy);
  OdStaticRxObject<CKrGroupCloneReactor> reactor(ids);
  OdRxEventPtr events = odrxEvent();
  if (!events.isNull())
    events->addReactor(&reactor);
  // The reactor lives on this stack frame and must be taken off even when wblock throws. This
  // guard is declared last, so it runs first, while the reactor and the event object still exist.
  struct Remove
  {
    OdRxEvent* events;
    OdRxEventReactor* reactor;
    ~Remove()
    {
      if (events)
        events->removeReactor(reactor);
    }
  } remove{events.get(), &reactor};
  return source->wblock(ids, basePoint);
}
} // namespace

std::unique_ptr<CKrGeometryDrag> CKrGeometryDrag::Prepare(OdDbDatabase* source, const OdDbObjectIdArray& ids,
                                                          const OdGePoint3d& basePoint, QString* error,
                                                          const QString& folder)
{
  if (error)
    error->clear();
  OdDbObjectIdArray live;
  // Null and erased ids and those of another database are dropped, since the copy is made from
  // source alone.
  for (const OdDbObjectId& id : ids)
    if (!id.isNull() && !id.isErased() && id.database() == source)
      live.push_back(id);
  // Nothing to drag gives null with the message left empty, so a caller cannot tell failure by the
  // message alone.
  if (!source || live.isEmpty())
    return nullptr;
  std::unique_ptr<CKrGeometryDrag> drag(new CKrGeometryDrag);
  drag->m_pSource = source;
  drag->m_ids = live;
  drag->m_basePoint = basePoint;

  OdDbDatabasePtr copy;
  try
  {
    copy = copyForDrag(source, live, basePoint);
  }
  catch (const OdError& e)
  {
    if (error && e.code() == eNotAllowedForThisProxy)
      *error = tr("Command rejected due to proxy entities.");
    return nullptr;
  }
  QString prefix = folder.isEmpty() ? QDir::tempPath() : folder;
  // The random part of the name is joined straight to the prefix, so without the slash the file
  // would land beside the folder instead of in it.
  if (!prefix.endsWith(QLatin1Char('/')) && !prefix.endsWith(QDir::separator()))
    prefix += QLatin1Char('/');
  drag->m_fileName = krGetTempFileName(prefix);
  if (drag->m_fileName.isEmpty())
  {
    if (error)
      *error = tr("Unable to create temporary file.");
    return nullptr;
  }
  try
  {
    OdStreamBufPtr stream = odSystemServices()->createFile(OdString(drag->m_fileName.toStdWString().c_str()),
                                                           Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways);
    // Writes over the empty file that krGetTempFileName left under this name.
    copy->writeFile(stream.get(), OdDb::kDxf, OdDb::kDHL_CURRENT, false, 16);
  }
  catch (const OdError&)
  {
    QFile::remove(drag->m_fileName);
    // The file is already gone; with the name empty the destructor does not remove it again.
    drag->m_fileName.clear();
    if (error)
      *error = tr("Can't create temporary file");
    return nullptr;
  }

  // A token no one can guess and that is never zero.
  do
    drag->m_token = QRandomGenerator::global()->generate64();
  while (drag->m_token == 0 || drags().count(drag->m_token));
  // Registered only after the last step that can fail, so the map never holds a half-built drag.
  drags()[drag->m_token] = drag.get();

  drag->m_pMimeData.reset(new QMimeData);
  drag->m_pMimeData->setText(QString::fromLatin1(Command()));
  drag->m_pMimeData->setUrls({QUrl::fromLocalFile(drag->m_fileName)});
  // The process id and the token in decimal with one space between, such as "4321 987". Resolve
  // splits it in just this way, so the two must change together.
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
  // A token means something only in the process that made it, so a drag from another running
  // instance resolves to null.
  if (!pidOk || !tokenOk || pid != QCoreApplication::applicationPid())
    return nullptr;
  auto found = drags().find(token);
  return found == drags().end() ? nullptr : found->second;
}

// Ownership goes to the caller, and a second call returns null.
QMimeData* CKrGeometryDrag::TakeMimeData() { return m_pMimeData.release(); }

OdDbObjectIdArray CKrGeometryDrag::Ids() const
{
  OdDbObjectIdArray ids;
  // Objects may have been erased since Prepare, so the list is filtered again on each call.
  for (const OdDbObjectId& id : m_ids)
    if (!id.isErased())
      ids.push_back(id);
  return ids;
}

Qt::DropAction CKrGeometryDrag::Run(std::unique_ptr<CKrGeometryDrag> geometry, QWidget* source)
{
  QMimeData* data = geometry ? geometry->TakeMimeData() : nullptr;
  if (!data || !source)
  {
    // The data was already released from its owner and must be deleted by hand. The geometry goes
    // with the parameter, and its file with it.
    delete data;
    return Qt::IgnoreAction;
  }
  // A program the drop went to asks for the data and reads the temporary
  // drawing after the drag has ended here: the drag object, its data and
  // the drawing stay a while longer (or until the source widget goes).
  auto* drag = new QDrag(source);
  drag->setMimeData(data);
  drag->setPixmap(dragPixmap());
  // A negative hot spot puts the mark 2 pixels right of the cursor and 16 below it, clear of the
  // pointer.
  drag->setHotSpot(QPoint(-2, -16));
  // From here the drag object's destruction frees the geometry, so the token still resolves during
  // the drop and for as long as the file is kept.
  CKrGeometryDrag* kept = geometry.release();
  QObject::connect(drag, &QObject::destroyed, [kept]() { delete kept; });
  // A plain drag moves; Ctrl makes it a copy.
  const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
  QTimer::singleShot(kKeptAfterDrop, drag, &QObject::deleteLater);
  return action;
}
