// The application object's drawing previews and its entity helper.
#include "omApplication_o.h"

#include "export/omEntityHelper_o.h"
#include "export/omPreviewRenderer.h"
#include <maker/KrSafeFile.h>

using namespace omPreviewRenderer;

// Past the null check, the return value and the flag agree at each exit, and a failure leaves the
// byte list empty.
int omApplication_o::GetPreviewBitmap(const QString& path, QList<unsigned char>* bytes, bool* succeeded)
{
  if (bytes == nullptr || succeeded == nullptr)
    return 0;
  *succeeded = false;
  bytes->clear();
  const QImage image = filePreview(path);
  if (image.isNull())
    return 0;
  *succeeded = ConvertImageToFormat(image, "BMP", bytes);
  // A conversion that fails midway could leave some bytes behind, so they are dropped.
  if (!*succeeded)
    bytes->clear();
  return *succeeded ? 1 : 0;
}

// The image is read before any writing starts, so a drawing without a preview leaves the target
// file untouched.
int omApplication_o::GetPreviewBitmapFile(const QString& path, const QString& bitmapPath, bool* succeeded)
{
  if (succeeded == nullptr)
    return 0;
  *succeeded = false;
  const QImage image = filePreview(path);
  if (image.isNull())
    return 0;
  // An existing bitmap is replaced only by a complete new one.
  *succeeded = KrSafeFile::write(bitmapPath, [&](const QString& temporary) {
    // The format is named because Qt would otherwise take it from the suffix of the temporary
    // file's name.
    return image.save(temporary, "BMP", -1);
  });
  return *succeeded ? 1 : 0;
}

// Width and height are those of the stored preview. They are filled in before the format is looked
// at, so they stay set when the format is refused or its encoding fails.
int omApplication_o::GetPreviewBitmapBytes(const QString& path, omBitmapFormat_e format, long* width, long* height,
                                           QList<unsigned char>* bytes, bool* succeeded)
{
  if (bytes == nullptr || width == nullptr || height == nullptr || succeeded == nullptr)
    return 0;
  *succeeded = false;
  *width = 0;
  *height = 0;
  bytes->clear();
  const QImage image = filePreview(path);
  if (image.isNull())
    return 0;
  *width = image.width();
  *height = image.height();
  switch (static_cast<int>(format))
  {
  // Raw pixels carry no header, so the caller needs the width and height to read them.
  case 0:
    ConvertImageToRGBA(image, bytes);
    *succeeded = true;
    return 1;
  // RGB32 has no alpha channel, so the PNG is written opaque.
  case 1: *succeeded = ConvertImageToFormat(image.convertToFormat(QImage::Format_RGB32), "PNG", bytes); break;
  case 3: *succeeded = ConvertImageToFormat(image, "JPG", bytes); break;
  case 4: *succeeded = ConvertImageToFormat(image, "BMP", bytes); break;
  // Format 2 has an answer of its own, 3, with the flag false and no bytes; an unknown format gets
  // 0.
  case 2: return 3;
  default: return 0;
  }
  if (!*succeeded)
    bytes->clear();
  return *succeeded ? 1 : 0;
}

// Draws the given objects at the requested size, where GetPreviewBitmapBytes reads a stored
// preview and reports its size.
int omApplication_o::GetPreviewOfEntities(const QList<omObject*>& objects, omBitmapFormat_e format,
                                          omPreviewRange_e range, const QString& viewName, omMathPoint* first,
                                          omMathPoint* second, long width, long height, QList<unsigned char>* bytes,
                                          bool* succeeded)
{
  // The results are reset before the arguments are checked, each only if given, so a refused call
  // does not leave old values in them.
  if (succeeded != nullptr)
    *succeeded = false;
  if (bytes != nullptr)
    bytes->clear();
  // Only range 3 requires both corner points; for the other ranges they may be null and are passed
  // on as they are.
  if (width <= 0 || height <= 0 || bytes == nullptr || succeeded == nullptr || objects.isEmpty() ||
      (static_cast<int>(range) == 3 && (first == nullptr || second == nullptr)))
    return 0;
  // An unknown format is refused before the costly drawing. Format 0 is let through without a name
  // because it is raw pixels and needs no encoder.
  if (static_cast<int>(format) != 0 && formatName(format) == nullptr)
    return 0;
  const QImage image = entitiesPreview(objects, range, viewName, first, second, width, height);
  if (image.isNull())
    return 0;
  if (static_cast<int>(format) == 0)
  {
    ConvertImageToRGBA(image, bytes);
    *succeeded = true;
    return 1;
  }
  *succeeded = ConvertImageToFormat(image, formatName(format), bytes);
  if (!*succeeded)
    bytes->clear();
  return *succeeded ? 1 : 0;
}

int omApplication_o::GetEntityHelper(omEntityHelper** helper)
{
  if (helper == nullptr)
    return 0;
  *helper = omEntityHelper_o::instance();
  return 1;
}
