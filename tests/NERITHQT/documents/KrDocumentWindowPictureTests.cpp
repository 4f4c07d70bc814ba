// A sample drawing shown in a document window on a real display, compared
// with the stored picture of it.
#include "documents/KrDocumentWindowImpl.h"

#include "DocumentWindowFakes.h"

#include <kit/OdCharMapper.h>
#include <kit/OdStreamBuf.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

#include <cstdlib>
#include <memory>

namespace
{
// The tolerance: a pixel differs when one of its channels is off by more
// than kChannelTolerance; at most kDifferingShare of the pixels may differ.
const int kChannelTolerance = 48;
// A 640 by 480 window grabbed at one device pixel per unit has 307200 pixels, so up to 3072 of
// them may differ.
const double kDifferingShare = 0.01;

class PictureDatabase : public FakeDatabase
{
};

OdSmartPtr<PictureDatabase> readDrawing(const QString& path)
{
  // The new object already carries one reference. Attaching takes that one over, where a plain
  // assignment would add a second and the database would never be freed.
  OdSmartPtr<PictureDatabase> database(new PictureDatabase, kOdRxObjAttach);
  OdSmartPtr<OdFileBuf> file = OdRxObjectImpl<OdFileBuf>::createObject();
  if (!file->open(CKrString(path).toOdString(), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting))
    return OdSmartPtr<PictureDatabase>();
  database->readFile(file.get());
  return database;
}

// No QApplication::exec runs in the test, so layout, expose and paint events are delivered only
// while this loop pumps them. Each round handles events for at most about 20 ms before the clock
// is read again.
void settle(int milliseconds)
{
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The share of pixels that differ beyond the channel tolerance; 1 for pictures of different sizes.
double differingShare(const QImage& a, const QImage& b, QImage* marks)
{
  if (a.size() != b.size())
    return 1.0;
  // One common format lets the pixels be compared whatever format the grab and the PNG reader
  // produced; alpha plays no part.
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  *marks = QImage(a.size(), QImage::Format_RGB32);
  marks->fill(Qt::black);
  long long differing = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int column = 0; column < x.width(); ++column)
    {
      const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
      // The comparison is strict and one channel is enough: red 100 against 148 still matches, 100
      // against 149 counts as differing.
      if (std::abs(qRed(p) - qRed(q)) > kChannelTolerance || std::abs(qGreen(p) - qGreen(q)) > kChannelTolerance ||
          std::abs(qBlue(p) - qBlue(q)) > kChannelTolerance)
      {
        ++differing;
        marks->setPixel(column, row, qRgb(255, 0, 255));
      }
    }
  // The caller has ruled out a null stored picture and the sizes are equal here, so the divisor is
  // not zero.
  return double(differing) / (double(x.width()) * x.height());
}

class WindowPicture : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    odInitialize(nullptr);
    const QString tables = QStringLiteral(OMBREL_STAGE_DIR "/bin/KrCharMap.tx");
    ASSERT_EQ(OdCharMapper::initialize(CKrString(tables).toOdString()), eOk);
  }
  void SetUp() override
  {
    m_hub.profiles.profile.preferences.display.SetDisplayScrollBars(true);
    m_hub.profiles.profile.preferences.display.SetDisplayLayoutTabs(true);
  }

  // m_scope takes the address of m_hub, so the hub must stay declared before it: members are built
  // in this order and destroyed in reverse.
  FakeHub m_hub;
  HubScope m_scope{&m_hub};
  FakeDocument m_document;
  CommandRecorder m_commands;
};

TEST_F(WindowPicture, ASampleDrawingLooksAsStored)
{
  ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("offscreen")) << "runs on a display (xvfb-run)";
  const QString sample = QStringLiteral(OMBREL_SHARED_DIR "/dxf/examples/wipeout_door.dxf");
  OdSmartPtr<PictureDatabase> database = readDrawing(sample);
  ASSERT_TRUE(database) << "cannot read " << sample.toStdString();
  database->fileData = CKrFileData::Create(CKrString(sample));
  m_document.setDatabase(database.get());

  CKrDocumentWindowImpl window(&m_document);
  // The window lives on the stack, so Qt must not delete it when it closes.
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.resize(640, 480);
  window.show();
  window.UpdateLayoutTabs();
  settle(500);
  // The [*] is Qt's placeholder for the modified mark; windowTitle() returns the text with the
  // placeholder still in it.
  EXPECT_EQ(window.windowTitle(), QStringLiteral("wipeout_door.dxf[*]"));
  const QImage picture = window.grab().toImage();

  const QString reference = QStringLiteral(OMBREL_SOURCE_DIR "/tests/NERITHQT/documents/pictures/wipeout_door.png");
  const QString output = QDir::current().absoluteFilePath(QStringLiteral("wipeout_door.out.png"));
  // Setting the variable to any value rewrites the reference. The test then reports itself as
  // skipped, since nothing was compared.
  if (qEnvironmentVariableIsSet("OMBREL_UPDATE_PICTURES"))
  {
    QDir().mkpath(QFileInfo(reference).path());
    ASSERT_TRUE(picture.save(reference));
    GTEST_SKIP() << "reference written: " << reference.toStdString();
  }
  const QImage stored(reference);
  ASSERT_FALSE(stored.isNull()) << "no reference picture " << reference.toStdString();
  QImage marks;
  const double share = differingShare(picture, stored, &marks);
  if (share > kDifferingShare)
  {
    picture.save(output);
    marks.save(QDir::current().absoluteFilePath(QStringLiteral("wipeout_door.diff.png")));
  }
  EXPECT_LE(share, kDifferingShare) << "the picture differs from " << reference.toStdString()
                                    << "; it was written to " << output.toStdString()
                                    << " and the differing pixels to wipeout_door.diff.png";
  // The document belongs to the fixture and outlives the local database, so it lets go of the
  // pointer first.
  m_document.setDatabase(nullptr);
}
} // namespace
