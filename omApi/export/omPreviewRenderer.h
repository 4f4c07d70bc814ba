// Drawing previews for the application object: a drawing file's model at
// 185 x 85 pixels, or entities of the active drawing in a chosen view, as
// raw RGBA bytes or encoded in an image format.
#pragma once

#include <om/omEnums.h>

#include <QImage>
#include <QList>
#include <QString>

class omMathPoint;
class omObject;

namespace omPreviewRenderer
{
constexpr int kFileWidth = 185;
constexpr int kFileHeight = 85;

// The model of the drawing file; a null image for a missing or unreadable file.
QImage filePreview(const QString& path);
// The entities (wrappers of the active drawing) at width x height in the range;
// a null image when the range cannot be set up or nothing is drawable.
QImage entitiesPreview(const QList<omObject*>& objects, omPreviewRange_e range, const QString& viewName,
                       omMathPoint* first, omMathPoint* second, long width, long height);

// Appends the image saved in the format ("PNG", "GIF", "JPG", "BMP"); false
// when it cannot be encoded.
bool ConvertImageToFormat(const QImage& image, const char* format, QList<unsigned char>* bytes);
// Appends red, green, blue and alpha of each pixel, rows top to bottom.
void ConvertImageToRGBA(const QImage& image, QList<unsigned char>* bytes);
// The format name of an encoded format; null for raw bytes and unknown codes.
const char* formatName(omBitmapFormat_e format);
} // namespace omPreviewRenderer
