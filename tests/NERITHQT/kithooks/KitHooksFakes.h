// Fakes of the kernel's interfaces for the hook tests: a drawing database
// of the application, the hub's host services, profile with display
// preferences, raster images, documents and the hub itself. Each answers
// nothing unless a test sets what it needs.
#pragma once

#include "KrInterfaceStubs.h"
#include "NullHostAppServices.h"
#include "NullKrDatabase.h"
#include "NullProfiles.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrFileData.h>
#include <kernel/KrObjectManager.h>
#include <kernel/KrRasterImage.h>
#include <kernel/KrResultCodes.h>

#include <kit/DbObjectId.h>
#include <kit/GePoint3d.h>
#include <kit/GsModel.h>

#include <QtGui/QImage>

#include <map>
#include <set>
#include <string>
#include <vector>

// An application drawing database over the kit's database.
class StubKrDatabase : public NullKrDatabase
{
public:
  // With the standard tables.
  static OdSmartPtr<StubKrDatabase> create()
  {
    // Attaching takes over the reference the new object starts with instead of adding another, so
    // the database goes away with the last smart pointer to it.
    OdSmartPtr<StubKrDatabase> pDb(new StubKrDatabase, kOdRxObjAttach);
    // The tables are filled before the pointer is handed out, so a caller can look up model space
    // or add blocks at once.
    pDb->createDefaultSymbolTables();
    return pDb;
  }

  // Ids whose purge is blocked. Being a set, it does not count: blocking one id twice and
  // unblocking it once leaves it unblocked.
  std::set<OdDbObjectId> m_blocked;
  // GetFileData() hands this out as a bare pointer, so a caller gets no reference of its own.
  CKrFileDataPtr m_pFileData;
  // Views by viewport id, filled by the test. The smart pointers keep each view alive while its
  // entry stays in the map.
  std::map<OdDbObjectId, OdGsViewPtr> m_views;

  int BlockPurge(OdDbObjectId id, bool block) override
  {
    if (block)
      m_blocked.insert(id);
    else
      m_blocked.erase(id);
    // Success is reported in both directions, also for unblocking an id that was not blocked,
    // where erase() does nothing.
    return kKrResultNormal;
  }
  // This is the live set, not a copy: later BlockPurge() calls show through the reference, and a
  // loop over it must not unblock the id it stands on.
  const std::set<OdDbObjectId>& GetBlockedPurge() const override { return m_blocked; }
  CKrFileData* GetFileData() const override { return m_pFileData.get(); }
  OdGsView* GetGsView(OdDbObjectId viewportId) const override
  {
    // Uses find() because operator[] would add an empty entry for an unknown viewport and cannot
    // be called in a const method.
    auto it = m_views.find(viewportId);
    return it == m_views.end() ? nullptr : it->second.get();
  }
};

// The hub's host services: the integer variables are kept by name, the
// others answer their type's default.
class FakeHostAppServices : public NullHostAppServices
{
public:
  // Keyed by the bare variable name, without "get" or "set". A test may fill it directly or go
  // through the setters.
  std::map<std::string, int> m_ints;

// Makes a getter and a setter for one variable. The null TYPE pointer carries nothing but the
// type: it picks the value() overload and is not dereferenced. With NAME = ABC and TYPE = int,
// setABC(5) stores 5 under "ABC" and getABC() then returns 5; with TYPE = double, setABC(5) is
// dropped and getABC() returns 0.
#define KR_FAKE_VARIABLE(NAME, TYPE, ID)                                                  \
  TYPE get##NAME() const override { return value(#NAME, static_cast<TYPE*>(nullptr)); } \
  void set##NAME(TYPE v) override { store(#NAME, v); }
  // Expands the pair for each variable in the list, so a new entry there needs no edit here as
  // long as its type can be default-constructed and copied.
  KR_HOST_APP_VARIABLES(KR_FAKE_VARIABLE)
#undef KR_FAKE_VARIABLE

private:
  template <class T>
  T value(const char*, T*) const
  {
    // Gives zero for numbers, false for bool, null for pointers, and whatever the default
    // constructor makes for a class.
    return T();
  }
  // Chosen for int variables: both overloads match an int pointer, and a plain function then wins
  // over a template. A short pointer does not convert to an int pointer, so short variables go to
  // the template.
  int value(const char* name, int*) const
  {
    auto it = m_ints.find(name);
    // A variable that was not stored reads as 0, and reading it adds no entry.
    return it == m_ints.end() ? 0 : it->second;
  }
  template <class T>
  void store(const char*, const T&)
  {
  }
  // Takes exactly int, for the same reason as the int overload of value(). A short or a bool would
  // need a promotion to get here, so the template fits better and the value is dropped, which
  // keeps setters and getters in step.
  void store(const char* name, int v) { m_ints[name] = v; }
};

// The model and layout background colours are read from fields; the other getters answer false,
// zero or an empty string. The setters ignore their value, so nothing set through the interface
// can be read back.
class FakePreferencesDisplay : public CKrPreferencesDisplay
{
public:
  // Read anew at each call, so a test can change the colour between two calls of the code it
  // checks.
  unsigned int m_model = 0;
  unsigned int m_layout = 0;
  unsigned int GetGraphicsWinModelBackgrndColor() const override { return m_model; }
  unsigned int GetGraphicsWinLayoutBackgrndColor() const override { return m_layout; }
  bool GetLayoutDisplayMargins() const override { return bool(); }
  void SetLayoutDisplayMargins(const bool& value) override {}
  bool GetLayoutDisplayPaper() const override { return bool(); }
  void SetLayoutDisplayPaper(const bool& value) override {}
  bool GetLayoutDisplayPaperShadow() const override { return bool(); }
  void SetLayoutDisplayPaperShadow(const bool& value) override {}
  bool GetLayoutShowPlotSetup() const override { return bool(); }
  void SetLayoutShowPlotSetup(const bool& value) override {}
  bool GetLayoutCreateViewport() const override { return bool(); }
  void SetLayoutCreateViewport(const bool& value) override {}
  bool GetDisplayScrollBars() const override { return bool(); }
  void SetDisplayScrollBars(const bool& value) override {}
  bool GetDisplayScreenMenu() const override { return bool(); }
  void SetDisplayScreenMenu(const bool& value) override {}
  bool GetDisplayLayoutTabs() const override { return bool(); }
  void SetDisplayLayoutTabs(const bool& value) override {}
  bool GetTrueColorImages() const override { return bool(); }
  void SetTrueColorImages(const bool& value) override {}
  int GetDockedVisibleLines() const override { return int(); }
  void SetDockedVisibleLines(const int& value) override {}
  // Leaves m_model alone: the colour changes when the test assigns the field, not when the code
  // under test calls this.
  void SetGraphicsWinModelBackgrndColor(const unsigned int& value) override {}
  unsigned int GetModelCrosshairColor() const override { return 0u; }
  void SetModelCrosshairColor(const unsigned int& value) override {}
  void SetGraphicsWinLayoutBackgrndColor(const unsigned int& value) override {}
  unsigned int GetTextWinBackgrndColor() const override { return 0u; }
  void SetTextWinBackgrndColor(const unsigned int& value) override {}
  unsigned int GetTextWinTextColor() const override { return 0u; }
  void SetTextWinTextColor(const unsigned int& value) override {}
  unsigned int GetLayoutCrosshairColor() const override { return 0u; }
  void SetLayoutCrosshairColor(const unsigned int& value) override {}
  unsigned int GetAutoTrackingVecColor() const override { return 0u; }
  void SetAutoTrackingVecColor(const unsigned int& value) override {}
  unsigned int GetLayoutAutoTrackingVecColor() const override { return 0u; }
  void SetLayoutAutoTrackingVecColor(const unsigned int& value) override {}
  CKrString GetTextFont() const override { return CKrString(); }
  void SetTextFont(const CKrString& value) override {}
  int GetTextFontStyle() const override { return int(); }
  void SetTextFontStyle(const int& value) override {}
  int GetTextFontSize() const override { return int(); }
  void SetTextFontSize(const int& value) override {}
  int GetHistoryLines() const override { return int(); }
  void SetHistoryLines(const int& value) override {}
  bool GetCrosshairTintMode() const override { return bool(); }
  void SetCrosshairTintMode(const bool& value) override {}
  unsigned int GetCrosshairXAxisColor() const override { return 0u; }
  void SetCrosshairXAxisColor(const unsigned int& value) override {}
  unsigned int GetCrosshairYAxisColor() const override { return 0u; }
  void SetCrosshairYAxisColor(const unsigned int& value) override {}
  unsigned int GetCrosshairZAxisColor() const override { return 0u; }
  void SetCrosshairZAxisColor(const unsigned int& value) override {}
  bool GetUseLargeToolbarsButtons() const override { return bool(); }
  void SetUseLargeToolbarsButtons(const bool& value) override {}
  bool GetDisplayOptionToolbar() const override { return bool(); }
  void SetDisplayOptionToolbar(const bool& value) override {}
  bool GetLineTypeShowDetails() const override { return bool(); }
  void SetLineTypeShowDetails(const bool& value) override {}
  int GetPropertiesWindowDisplayMode() const override { return int(); }
  void SetPropertiesWindowDisplayMode(const int& value) override {}
  int GetLargeToolbarsIconSize() const override { return int(); }
  void SetLargeToolbarsIconSize(const int& value) override {}
  int GetSmallToolbarsIconSize() const override { return int(); }
  void SetSmallToolbarsIconSize(const int& value) override {}
  int GetLargeRibbonBigButtonIconSize() const override { return int(); }
  void SetLargeRibbonBigButtonIconSize(const int& value) override {}
  int GetSmallRibbonBigButtonIconSize() const override { return int(); }
  void SetSmallRibbonBigButtonIconSize(const int& value) override {}
  int GetLargeRibbonSmallButtonIconSize() const override { return int(); }
  void SetLargeRibbonSmallButtonIconSize(const int& value) override {}
  int GetSmallRibbonSmallButtonIconSize() const override { return int(); }
  void SetSmallRibbonSmallButtonIconSize(const int& value) override {}
  bool GetColorComboBoxSortMode() const override { return bool(); }
  void SetColorComboBoxSortMode(const bool& value) override {}
  unsigned int GetRefeditBackgrndColor() const override { return 0u; }
  void SetRefeditBackgrndColor(const unsigned int& value) override {}
  int GetOptionsToolbarMode() const override { return int(); }
  void SetOptionsToolbarMode(const int& value) override {}
  bool GetRibbonDisplayMode() const override { return bool(); }
  void SetRibbonDisplayMode(const bool& value) override {}
  bool GetRibbonMinimizedMode() const override { return bool(); }
  void SetRibbonMinimizedMode(const bool& value) override {}
  bool GetRibbonWorkspaceVisible() const override { return bool(); }
  void SetRibbonWorkspaceVisible(const bool& value) override {}
  unsigned int GetQuickInputBkgColor() const override { return 0u; }
  void SetQuickInputBkgColor(const unsigned int& value) override {}
  unsigned int GetQuickInputBorderColor() const override { return 0u; }
  void SetQuickInputBorderColor(const unsigned int& value) override {}
  unsigned int GetQuickInputTextColor() const override { return 0u; }
  void SetQuickInputTextColor(const unsigned int& value) override {}
  unsigned int GetQuickInputDimLinesColor() const override { return 0u; }
  void SetQuickInputDimLinesColor(const unsigned int& value) override {}
};

// Holds the display section by value, so Display() does not return null and its pointer lasts as
// long as this object.
class FakePreferences : public NullPreferences
{
public:
  FakePreferencesDisplay m_display;
  CKrPreferencesDisplay* Display() override { return &m_display; }
};

class FakeProfile : public NullProfile
{
public:
  FakePreferences m_preferences;
  CKrPreferences* GetPreferences() override { return &m_preferences; }
};

// Holds the whole chain by value: ProfileGetCurrent()->GetPreferences()->Display() ends at
// m_profile.m_preferences.m_display, where a test sets its colours. Pointers taken along the way
// end with the manager.
class FakeProfileManager : public NullProfileManager
{
public:
  FakeProfile m_profile;
  CKrProfile* ProfileGetCurrent() override { return &m_profile; }
};

// A raster image that keeps its picture.
class FakeRasterImage : public CKrRasterImage
{
public:
  QImage m_image;
  // Stays -1 until SetImage() is called, which lets a test tell a missing call from one with mode
  // 0.
  int m_mode = -1;
  void SetImage(const QImage& image, int mode) override
  {
    m_image = image;
    m_mode = mode;
  }
  QImage GetImage() const override { return m_image; }
  // Size and depth are worked out from the kept picture, so they follow each SetImage(). With no
  // picture all three are 0; an 8 by 4 ARGB32 image gives 8, 4 and 32.
  OdUInt32 pixelWidth() const override { return OdUInt32(m_image.width()); }
  OdUInt32 pixelHeight() const override { return OdUInt32(m_image.height()); }
  OdUInt32 colorDepth() const override { return OdUInt32(m_image.depth()); }
};

// A display device that shows a fixed picture.
class FakeDisplayDevice : public CKrDisplayDevice
{
public:
  QImage m_picture;
  void OnCommandEnded() override {}
  void UpdateView() override {}
  void RefreshGraphics() override {}
  bool CaptureImage(QImage& image) const override
  {
    // The caller's image is overwritten even when the capture fails: with no picture set it
    // becomes null and the result is false.
    image = m_picture;
    return !image.isNull();
  }
};

// A document that holds a database and, optionally, a display device.
class FakeDocument : public NullDocument
{
public:
  void setDatabase(const OdSmartPtr<CKrDatabase>& pDb) { m_pKrDatabase = pDb; }
  void setDisplayDevice(CKrDisplayDevice* pDevice) { m_pKrDisplayDevice = pDevice; }
};

class FakeDocumentManager : public NullDocumentManager
{
public:
  // Matched by the database's address. The map owns neither side, so a test must keep both objects
  // alive while it uses the entry.
  std::map<const OdDbDatabase*, CKrDocument*> m_documents;
  CKrDocument* GetKrDocument(const OdDbDatabase* database) override
  {
    auto it = m_documents.find(database);
    return it == m_documents.end() ? nullptr : it->second;
  }
};

// The hub: file finding through a table (names not in it are not found),
// the command line recorded, and the managers the hooks ask for.
class FakeHub : public NullSystemServices
{
public:
  // Names must match exactly, including case and any folder part: an entry for "a.png" does not
  // answer "A.png".
  std::map<std::wstring, std::wstring> m_files;
  // Write() and WriteLine() each add their text as one entry, in call order, with nothing to show
  // which of the two was used.
  std::vector<CKrString> m_output;
  CKrObjectManager m_objects;
  // This and m_pProfiles belong to the test and are null until it sets them; the object and
  // document managers are part of the hub and are there from the start.
  FakeHostAppServices* m_pHostServices = nullptr;
  FakeProfileManager* m_pProfiles = nullptr;
  FakeDocumentManager m_documentManager;
  // Set to false to make CreateRasterImage() return a null pointer, for tests of how a caller
  // copes without an image.
  bool m_makesImages = true;

  // The search looks at the name alone; the other arguments have no effect. A miss gives an empty
  // string.
  CKrString FindFile(const CKrString& name, bool, const OdRxObject*, int) override
  {
    auto it = m_files.find(name.toQString().toStdWString());
    return it == m_files.end() ? CKrString() : CKrString(it->second);
  }
  void Write(const CKrString& text, CKrDocument*) override { m_output.push_back(text); }
  void WriteLine(const CKrString& text, CKrDocument*) override { m_output.push_back(text); }
  CKrObjectManager* GetObjectManager() override { return &m_objects; }
  CKrHostAppServices* GetHostAppServices() override { return m_pHostServices; }
  CKrProfileManager* GetKrProfileManager() override { return m_pProfiles; }
  CKrDocumentManager* GetKrDocumentManager() override { return &m_documentManager; }
  OdSmartPtr<OdGiRasterImage> CreateRasterImage() override
  {
    if (!m_makesImages)
      return {};
    // OdRxObjectImpl supplies the reference counting that the class needs to be created on the
    // heap. Each call makes a new image and the hub keeps no pointer to it, so a test reaches it
    // through the code that asked for it.
    return OdSmartPtr<OdGiRasterImage>(new OdRxObjectImpl<FakeRasterImage>, kOdRxObjAttach);
  }
};
