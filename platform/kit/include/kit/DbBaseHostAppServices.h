// What the kit asks of the application that hosts it: files, fonts,
// progress, undo storage, product texts and warnings. The defaults here
// serve a host that overrides nothing.
#pragma once

#include <kit/DbUndoController.h>
#include <kit/OdResult.h>
#include <kit/OdStreamBuf.h>

#include <cstdarg>

class OdAuditInfo;
class OdGsDevice;

// The kinds of font a font lookup asks for.
enum OdFontType
{
  kFontTypeUnknown = 0,
  kFontTypeShx = 1,
  kFontTypeTrueType = 2,
  kFontTypeShape = 3,
  kFontTypeBig = 4
};

// A TrueType font as a text style describes it: the typeface, a flags word
// (bold, italic, the character set in bits 8 to 15 and pitch and family in
// the low byte) and the font file, when known.
class OdTtfDescriptor
{
public:
  enum
  {
    kBold = 0x02000000,
    kItalic = 0x01000000
  };

  OdTtfDescriptor() = default;
  OdTtfDescriptor(const OdString& typeface, bool bold, bool italic, int charSet, int pitchAndFamily)
      : m_typeface(typeface),
        m_flags((bold ? kBold : 0) | (italic ? kItalic : 0) | ((OdUInt32(charSet) & 0xFF) << 8) |
                (OdUInt32(pitchAndFamily) & 0xFF))
  {
  }

  const OdString& typeface() const { return m_typeface; }
  void setTypeface(const OdString& typeface) { m_typeface = typeface; }
  const OdString& fileName() const { return m_fileName; }
  void setFileName(const OdString& fileName) { m_fileName = fileName; }
  OdUInt32 flags() const { return m_flags; }
  void setFlags(OdUInt32 flags) { m_flags = flags; }

  bool isBold() const { return (m_flags & kBold) != 0; }
  bool isItalic() const { return (m_flags & kItalic) != 0; }
  int charSet() const { return int((m_flags >> 8) & 0xFF); }
  int pitchAndFamily() const { return int(m_flags & 0xFF); }

private:
  OdString m_typeface;
  OdString m_fileName;
  OdUInt32 m_flags = 0;
};

// A progress display for long operations: start, a number of steps
// (setLimit), one meterProgress per step, stop. The kit's meter shows nothing.
class KIT_EXPORT OdDbHostAppProgressMeter
{
public:
  OdDbHostAppProgressMeter() = default;
  virtual ~OdDbHostAppProgressMeter();

  virtual void start(const OdString& displayString = OdString());
  virtual void stop();
  virtual void meterProgress();
  virtual void setLimit(int max);
};

class KIT_EXPORT OdDbBaseHostAppServices : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbBaseHostAppServices);

public:
  // What kind of file findFile is asked for.
  enum FindFileHint
  {
    kDefault = 0,
    kFontFile = 1,           // an SHX font (or of unknown kind)
    kCompiledShapeFile = 2,  // an SHX shape file
    kTrueTypeFontFile = 3,
    kEmbeddedImageFile = 4,
    kXRefDrawing = 5,
    kPatternFile = 6,
    kTXApplication = 7,
    kFontMapFile = 8,
    kUnderlayFile = 9
  };

  OdDbBaseHostAppServices();
  ~OdDbBaseHostAppServices() override;

  // The full path of the file, or an empty text. A name without suffix gets
  // the hint's (".shx" for fonts and shapes, ".ttf", ".pat", ".fmp"). An
  // absolute path is taken as it is; other names are looked for in the
  // folder of the drawing given (an OdDbDatabase read from a file) and then
  // in the current folder, first spelled exactly, then in any letter case.
  // Embedded images and external references whose path is not found are
  // looked for by their bare file name in the same folders. Only the default
  // hint accepts a folder.
  virtual OdString findFile(const OdString& fileName, const OdRxObject* pHintObject = nullptr,
                            FindFileHint hint = kDefault);

  // A meter for one operation; give it back to releaseProgressMeter of the
  // same services. The kit's meter does nothing.
  virtual OdDbHostAppProgressMeter* newProgressMeter();
  virtual void releaseProgressMeter(OdDbHostAppProgressMeter* pMeter);

  // Product texts and versions.
  virtual const OdString program();
  virtual const OdString product();
  virtual const OdString companyName();
  virtual const OdString releaseMajorMinorString();
  virtual int releaseMajorVersion();
  virtual int releaseMinorVersion();
  virtual const OdString versionString();

  // Warnings. Every form ends in warning(warnVisGroup, message), which hosts
  // override to show the message; the kit's does nothing.
  virtual void warning(const OdString& message);
  virtual void warning(const char* warnVisGroup, const OdString& message);
  virtual void warning(OdResult warningOb);
  virtual void warning(const char* warnVisGroup, OdResult warningOb);
  // The text of a result code.
  virtual OdString getErrorDescription(unsigned int errorCode);
  // The system services' text of a message code.
  virtual OdString formatMessage(unsigned int formatId, va_list* argList = nullptr);

  // The undo controller of each database the services create or read: the
  // kit's memory controller.
  virtual OdDbUndoControllerPtr newUndoController();
  // A stream for undo data: in memory.
  virtual OdStreamBufPtr newUndoStream();
  // One line of an audit report; the kit prints nothing.
  virtual void auditPrintReport(OdAuditInfo* pAuditInfo, const OdString& line, int printDest) const;

  // Fonts.
  // The font file of a TrueType description: its file name when findFile
  // finds it as a TrueType font.
  virtual bool ttfFileNameByDescriptor(const OdTtfDescriptor& description, OdString& fileName);
  // The font used for missing fonts.
  virtual OdString getAlternateFontName() const;
  // The font map file; none in the kit.
  virtual OdString getFontMapFileName() const;
  // The font file (without folder) to use for the font name: the name with
  // the suffix of its type when findFile finds it (an SHX request never
  // resolves to a TrueType file), else empty.
  virtual OdString getPreferableFont(const OdString& fontName, OdFontType fontType);
  // A replacement for a missing font: the alternate font for SHX and
  // TrueType fonts when it is found, else empty.
  virtual OdString getSubstituteFont(const OdString& fontName, OdFontType fontType);

  // A device that draws into a bitmap; the kit has none (null). The device
  // belongs to the host.
  virtual OdGsDevice* gsBitmapDevice(OdRxObject* pViewObj = nullptr, OdRxObject* pDb = nullptr,
                                     OdUInt32 flags = 0);
  // Multi-threading mode (MtMode): 0, none.
  virtual OdInt16 getMtMode() const;
};
typedef OdSmartPtr<OdDbBaseHostAppServices> OdDbBaseHostAppServicesPtr;
