// The exporter of one open drawing: its current layout as a picture at the
// size of the drawing area, chosen sheets as one PDF, 3-D geometry as STL.
#pragma once

#include "omDocumentExporter_u.h"

class omWrapperHome;

class omDocumentExporter_o : public omDocumentExporter_u
{
public:
  // parent is the document object that keeps it.
  explicit omDocumentExporter_o(omObject* parent);

  int IsSame(omDocumentExporter* other) override;
  int ExportToBmp(const QString& path, bool* succeeded) override;
  int ExportToEmf(const QString& path, bool* succeeded) override;
  int ExportToJpg(const QString& path, bool* succeeded) override;
  int ExportToPng(const QString& path, bool* succeeded) override;
  int ExportToSld(const QString& path, bool* succeeded) override;
  int ExportToSvg(const QString& path, bool* succeeded) override;
  int ExportToTiff(const QString& path, bool* succeeded) override;
  int ExportToStl(const QString& path, bool* succeeded) override;
  int ExportToPdf(const QString& path, const QList<QString*>& sheets, double paperWidth, double paperHeight,
                  bool* succeeded) override;

  // The picture export of the format value; false when nothing was written.
  bool ExportToRaster(const QString& path, int format);

private:
  // The parent document when it has its host document and drawing.
  omWrapperHome* document();
  int picture(const QString& path, int format, bool* succeeded);
};
