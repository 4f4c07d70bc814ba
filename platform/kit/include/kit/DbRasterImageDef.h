// The definition of a picture that raster images show: the picture file,
// its size in pixels, its resolution, and whether it is loaded. Definitions
// live in the drawing's image dictionary ("ACAD_IMAGE_DICT" of the named
// objects dictionary).
//
// Loading finds the file (the source path as it is, beside the drawing's
// file, or through the file finder the host sets) and takes the size and
// resolution from the file's header (PNG, JPEG, BMP, GIF); the pixels
// themselves are the host's (setImage).
#pragma once

#include <kit/DbObject.h>
#include <kit/GiRasterImage.h>
#include <kit/GeVector2d.h>

#include <functional>

class KIT_EXPORT OdDbRasterImageDef : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbRasterImageDef);

public:
  // The units of the resolution (group 281): the kit's values of a picture's units.
  typedef OdGiRasterImage::Units Units;

  // The full path of a picture file named by the definition, or an empty
  // text; the host sets it (without one the path is tried as it is and
  // beside the drawing's file).
  typedef std::function<OdString(const OdString& sourceFileName, OdDbDatabase* pDb)> FileFinder;
  static void setFileFinder(const FileFinder& finder);

  // The drawing's image dictionary, made when it has none; the existing one
  // (or null) for imageDictionary.
  static OdDbObjectId createImageDictionary(OdDbDatabase* pDb);
  static OdDbObjectId imageDictionary(OdDbDatabase* pDb);

  OdString sourceFileName() const;
  void setSourceFileName(const OdString& path);
  // The file found by the last load; the source file name while not loaded.
  OdString activeFileName() const;
  // The file the picture is shown from: the loaded one, else the one the
  // file finder finds for the source file name now; empty when none is found.
  OdString foundFileName() const;

  // eFileNotFound when the file cannot be found, eInvalidInput when it is
  // no picture the kit can read the size of (the file stays unloaded).
  OdResult load(bool modifyDatabase = true);
  void unload(bool modifyDatabase = true);
  bool isLoaded() const;

  // Size in pixels.
  OdGeVector2d size() const;
  // Millimetres per pixel, and the unit the picture's resolution was given in.
  OdGeVector2d resolutionMMPerPixel() const;
  void setResolutionMMPerPixel(const OdGeVector2d& resolution);
  Units resolutionUnits() const;
  void setResolutionUnits(Units units);
  // The picture in memory: its size and resolution become the definition's.
  void setImage(OdGiRasterImage* pImage);
  OdGiRasterImagePtr image() const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbRasterImageDef();

private:
  OdInt32 m_version = 0;
  OdString m_sourceFileName;
  OdString m_activeFileName;
  OdGeVector2d m_size;
  OdGeVector2d m_resolution;
  OdInt16 m_units = 0;
  bool m_loaded = false;
  OdGiRasterImagePtr m_image;
};
typedef OdSmartPtr<OdDbRasterImageDef> OdDbRasterImageDefPtr;

// The link from a definition to one image that shows it (IMAGEDEF_REACTOR),
// owned by the image.
class KIT_EXPORT OdDbRasterImageDefReactor : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbRasterImageDefReactor);

public:
  OdDbObjectId imageId() const;
  void setImageId(const OdDbObjectId& imageId);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbRasterImageDefReactor();

private:
  OdInt32 m_version = 2;
  OdDbSoftPointerId m_imageId;
};
typedef OdSmartPtr<OdDbRasterImageDefReactor> OdDbRasterImageDefReactorPtr;
