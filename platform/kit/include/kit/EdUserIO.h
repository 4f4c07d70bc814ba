// The prompt interface through which the kit's commands ask for input, and
// the trackers a command hands to a prompt to follow the cursor.
//
// Every row raises OdEdCancel when the user cancels, OdEdKeyword when the
// answer is one of the keywords, and OdError for any other failure; a row
// that returns has a valid answer.
#pragma once

#include <kit/CmColor.h>
#include <kit/GePoint3d.h>
#include <kit/OdString.h>
#include <kit/RxObject.h>

class OdGsView;
class OdUnitsFormatter;

// A tracker adds its own drawables to the view for the time of a prompt.
class KIT_EXPORT OdEdInputTracker : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdEdInputTracker);

public:
  // The number of drawables added; 0 by default.
  virtual int addDrawables(OdGsView* pView);
  virtual void removeDrawables(OdGsView* pView);
};
typedef OdSmartPtr<OdEdInputTracker> OdEdInputTrackerPtr;

// A tracker that is told the cursor's point while a point prompt waits.
class KIT_EXPORT OdEdPointTracker : public OdEdInputTracker
{
  ODRX_DECLARE_MEMBERS(OdEdPointTracker);

public:
  virtual void setValue(const OdGePoint3d& value) = 0;
};
typedef OdSmartPtr<OdEdPointTracker> OdEdPointTrackerPtr;

// Keyword texts: words separated by blanks ("Close Undo"), or the local words,
// "_" and the global words ("Ja Nein _Yes No"). OdEdKeyword carries the index
// of the chosen word in that list.
class KIT_EXPORT OdEdUserIO : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdEdUserIO);

public:
  // Bits of the options argument of the rows.
  enum Options
  {
    kInpDefault = 0,
    kInpNonZero = 0x02,   // zero refused
    kInpNonNeg = 0x04,    // negative refused
    kInpThrowEmpty = 0x01, // an empty answer is refused
    kGstrAllowSpaces = 0x08 // getString: a space belongs to the answer, only Enter ends it
  };

  // The index of the chosen keyword is raised as OdEdKeyword; returns -1 when
  // the answer was empty and there is no default.
  virtual int getKeyword(const OdString& prompt, const OdString& keywords, int defVal = -1, int options = 0,
                         OdEdInputTracker* pTracker = nullptr) = 0;
  virtual int getInt(const OdString& prompt, int options = 0, int defVal = 0,
                     const OdString& keywords = OdString::kEmpty, OdEdInputTracker* pTracker = nullptr) = 0;
  virtual double getReal(const OdString& prompt, int options = 0, double defVal = 0.0,
                         const OdString& keywords = OdString::kEmpty, OdEdInputTracker* pTracker = nullptr) = 0;
  virtual OdString getString(const OdString& prompt, int options = 0, const OdString& defVal = OdString::kEmpty,
                             const OdString& keywords = OdString::kEmpty, OdEdInputTracker* pTracker = nullptr) = 0;
  // Written to the command line as it stands.
  virtual void putString(const OdString& text) = 0;
  virtual OdCmColor getCmColor(const OdString& prompt, int options = 0, const OdCmColor* pDefColor = nullptr,
                               const OdString& keywords = OdString::kEmpty, OdEdInputTracker* pTracker = nullptr) = 0;
  // Bit 0 of options: a file to create (else one to open). The filter is
  // "Description|*.ext" pairs.
  virtual OdString getFilePath(const OdString& prompt, int options = 0, const OdString& dialogCaption = OdString::kEmpty,
                               const OdString& defExt = OdString::kEmpty, const OdString& fileName = OdString::kEmpty,
                               const OdString& filter = OdString::kEmpty, const OdString& keywords = OdString::kEmpty,
                               OdEdInputTracker* pTracker = nullptr) = 0;
};
typedef OdSmartPtr<OdEdUserIO> OdEdUserIOPtr;

// The drawing-aware rows: points, angles and distances in the drawing's
// coordinates, the last point and the colour.
class KIT_EXPORT OdDbUserIO : public OdEdUserIO
{
  ODRX_DECLARE_MEMBERS(OdDbUserIO);

public:
  enum PointOptions
  {
    kGptNoLimCheck = 0x08, // no limits check
    kGptRubberBand = 0x10, // rubber band from the base point (pBase)
    kGptRectFrame = 0x20,  // rubber frame from the base point (pBase): the opposite corner
    kGptNoUCS = 0x40       // the point is not carried from the UCS
  };

  virtual OdGePoint3d getLASTPOINT() const = 0;
  virtual void setLASTPOINT(const OdGePoint3d& point) = 0;
  // pBase: the base point of the rubber band, or null.
  virtual OdGePoint3d getPoint(const OdString& prompt, int options = 0, const OdGePoint3d* pDefVal = nullptr,
                               const OdString& keywords = OdString::kEmpty, OdEdPointTracker* pTracker = nullptr,
                               const OdGePoint3d* pBase = nullptr) = 0;
  // In radians, ANGBASE and ANGDIR applied.
  virtual double getAngle(const OdString& prompt, int options = 0, double defVal = 0.0,
                          const OdString& keywords = OdString::kEmpty, OdEdInputTracker* pTracker = nullptr,
                          const OdGePoint3d* pBase = nullptr) = 0;
  virtual double getDist(const OdString& prompt, int options = 0, double defVal = 0.0,
                         const OdString& keywords = OdString::kEmpty, OdEdInputTracker* pTracker = nullptr,
                         const OdGePoint3d* pBase = nullptr) = 0;
  virtual OdCmColor getColor(const OdString& prompt, int options = 0, const OdCmColor* pDefColor = nullptr,
                             const OdString& keywords = OdString::kEmpty, OdEdInputTracker* pTracker = nullptr) = 0;
};
typedef OdSmartPtr<OdDbUserIO> OdDbUserIOPtr;
