// The drag of selected objects out of a drawing: a temporary drawing of the
// objects (base point as INSBASE, their groups as groups of the copies) and
// the MIME data that describe it. The MIME data name the drag by a token of
// this process, never by an address: a receiver in the same process
// resolves the token and finds the source drawing and ids, any other
// receiver reads the drawing from the file's URL. The temporary drawing is
// removed when the drag object goes (Run keeps it a while after the drag).
#pragma once

#include <kit/DbObjectId.h>
#include <kit/GePoint3d.h>

#include <QString>
#include <Qt>

#include <memory>

class OdDbDatabase;
class QMimeData;
class QWidget;

// Makes an empty file of a unique name that starts with the prefix (a
// folder with its trailing separator, then the start of a name) and ends in
// ".dxf", readable and writable by the user only, and gives its full name;
// the file stays. Empty when no file can be made there.
QString krGetTempFileName(const QString& prefix);

class CKrGeometryDrag
{
public:
  // The text of the MIME data (the command a drop runs) and the format of
  // the token part ("<process id> <token>").
  static const char* Command() { return "._DROPGEOMETRY"; }
  static const char* TokenFormat() { return "application/x-ombrel-geometry-drag"; }

  // Writes the objects to a temporary drawing in the folder (the system's
  // temporary folder when empty) and builds the MIME data; null when there
  // is nothing to drag or the drawing cannot be made or written (error then
  // holds the reason: "Command rejected due to proxy entities." for a set
  // holding proxy entities, "Unable to create temporary file." when no file
  // can be made, "Can't create temporary file" when it cannot be written;
  // empty after any other kit error).
  static std::unique_ptr<CKrGeometryDrag> Prepare(OdDbDatabase* source, const OdDbObjectIdArray& ids,
                                                  const OdGePoint3d& basePoint, QString* error = nullptr,
                                                  const QString& folder = QString());
  ~CKrGeometryDrag();
  CKrGeometryDrag(const CKrGeometryDrag&) = delete;
  CKrGeometryDrag& operator=(const CKrGeometryDrag&) = delete;

  // The drag this process started that the data name, while it lasts; null
  // for a token of another process, one already ended and a forged one.
  static const CKrGeometryDrag* Resolve(const QMimeData* data);

  // The MIME data for a QDrag, which takes it over (once; null afterwards).
  QMimeData* TakeMimeData();
  // Runs a drag with the data from the widget until it ends (blocking) and
  // takes the drag over: it goes, with its temporary drawing, a while after
  // the drag has ended (kKeptAfterDrop milliseconds, for a program the drop
  // went to), or with the widget.
  static constexpr int kKeptAfterDrop = 30000;
  static Qt::DropAction Run(std::unique_ptr<CKrGeometryDrag> drag, QWidget* source);

  const QString& FileName() const { return m_fileName; }
  OdDbDatabase* Source() const { return m_pSource; }
  // The dragged ids that are still in the drawing.
  OdDbObjectIdArray Ids() const;
  const OdGePoint3d& BasePoint() const { return m_basePoint; }

private:
  CKrGeometryDrag() = default;

  OdDbDatabase* m_pSource = nullptr;
  OdDbObjectIdArray m_ids;
  OdGePoint3d m_basePoint;
  QString m_fileName;
  unsigned long long m_token = 0;
  std::unique_ptr<QMimeData> m_pMimeData;
};
