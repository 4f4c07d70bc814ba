// The drag of selected objects: the temporary drawing holds them with the
// base point, the MIME data name the drag by a token that only this process
// resolves, and the file goes with the drag.
#include "SelectionDrawing.h"

#include <maker/KrGeometryDrag.h>

#include <kit/OdStreamBuf.h>
#include <kit/RxSystemServices.h>

#include <QCoreApplication>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <memory>

namespace
{
class GeometryDrag : public SelectionDrawing
{
};

TEST_F(GeometryDrag, TheFileHoldsTheObjectsAndTheTokenResolvesOnlyHere)
{
  const OdDbObjectId a = line(P(0, 0), P(10, 0));
  const OdDbObjectId b = circle(P(5, 5), 2);
  line(P(50, 50), P(60, 60)); // not dragged
  OdDbObjectIdArray ids;
  ids.push_back(a);
  ids.push_back(b);
  std::unique_ptr<CKrGeometryDrag> drag = CKrGeometryDrag::Prepare(db.get(), ids, P(1, 2));
  ASSERT_TRUE(drag);
  const QString file = drag->FileName();
  ASSERT_TRUE(QFile::exists(file));

  // The temporary drawing: the two objects, the base point as INSBASE.
  OdDbDatabasePtr copy = OdDbDatabase::createObject();
  copy->readFile(odSystemServices()->createFile(OdString(file.toStdWString().c_str()), Oda::kFileRead,
                                                Oda::kShareDenyNo, Oda::kOpenExisting).get());
  int count = 0;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(copy->getModelSpaceId().safeOpenObject());
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
    ++count;
  EXPECT_EQ(2, count);
  EXPECT_TRUE(copy->getINSBASE().isEqualTo(P(1, 2)));

  std::unique_ptr<QMimeData> data(drag->TakeMimeData());
  ASSERT_TRUE(data);
  EXPECT_EQ(QStringLiteral("._DROPGEOMETRY"), data->text());
  ASSERT_EQ(1, data->urls().size());
  EXPECT_EQ(file, data->urls().front().toLocalFile());
  EXPECT_EQ(drag.get(), CKrGeometryDrag::Resolve(data.get()));
  EXPECT_EQ(ids, CKrGeometryDrag::Resolve(data.get())->Ids());
  // No address travels in the data.
  const QByteArray token = data->data(QString::fromLatin1(CKrGeometryDrag::TokenFormat()));
  EXPECT_FALSE(token.contains(QByteArray::number(reinterpret_cast<quintptr>(db.get()))));

  // Forged, foreign and malformed tokens resolve to nothing.
  const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
  const QByteArray forgedTokens[] = {pid + " 12345", QByteArray::number(QCoreApplication::applicationPid() + 1) +
                                                         token.mid(token.indexOf(' ')),
                                     "garbage", pid + " ", ""};
  for (const QByteArray& forged : forgedTokens)
  {
    QMimeData other;
    other.setData(QString::fromLatin1(CKrGeometryDrag::TokenFormat()), forged);
    EXPECT_EQ(nullptr, CKrGeometryDrag::Resolve(&other)) << forged.toStdString();
  }

  // An object erased during the drag is no longer offered.
  b.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(1u, drag->Ids().size());

  // The drag ends: its file and its token go.
  drag.reset();
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(nullptr, CKrGeometryDrag::Resolve(data.get()));
}

TEST_F(GeometryDrag, NothingToDragMakesNoFile)
{
  EXPECT_FALSE(CKrGeometryDrag::Prepare(db.get(), OdDbObjectIdArray(), P(0, 0)));
  const OdDbObjectId gone = line(P(0, 0), P(1, 0));
  gone.safeOpenObject(OdDb::kForWrite)->erase();
  OdDbObjectIdArray ids;
  ids.push_back(gone);
  EXPECT_FALSE(CKrGeometryDrag::Prepare(db.get(), ids, P(0, 0)));
  EXPECT_FALSE(CKrGeometryDrag::Prepare(nullptr, ids, P(0, 0)));
}
} // namespace
