// The summary that a drawing keeps about itself besides its contents: who
// saved it last, its five descriptive texts and an ordered list of named
// custom entries. Taken from the drawing and put back as a copy.
#pragma once

#include <kit/OdString.h>
#include <kit/RxObject.h>

#include <utility>
#include <vector>

class OdDbDatabase;
class OdDbDatabaseSummaryInfo;
typedef OdSmartPtr<OdDbDatabaseSummaryInfo> OdDbDatabaseSummaryInfoPtr;

// A copy of the drawing's summary; raises eNoDatabase without a drawing.
KIT_EXPORT OdDbDatabaseSummaryInfoPtr oddbGetSummaryInfo(OdDbDatabase* pDb);
// Stores the summary in the drawing it was taken from. The texts and custom
// entries live in the xrecord "DWGPROPS" of the named objects dictionary, so
// they are filed, read and undone with the drawing.
KIT_EXPORT void oddbPutSummaryInfo(const OdDbDatabaseSummaryInfo* pInfo);

class KIT_EXPORT OdDbDatabaseSummaryInfo : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbDatabaseSummaryInfo);

public:
  OdString getLastSavedBy() const { return m_lastSavedBy; }
  void setLastSavedBy(const OdString& name) { m_lastSavedBy = name; }
  OdString getTitle() const { return m_title; }
  void setTitle(const OdString& text) { m_title = text; }
  OdString getSubject() const { return m_subject; }
  void setSubject(const OdString& text) { m_subject = text; }
  OdString getAuthor() const { return m_author; }
  void setAuthor(const OdString& text) { m_author = text; }
  OdString getKeywords() const { return m_keywords; }
  void setKeywords(const OdString& text) { m_keywords = text; }
  OdString getComments() const { return m_comments; }
  void setComments(const OdString& text) { m_comments = text; }

  // Custom entries, addressed by position from 0 or by exact name (the
  // first entry of that name). Positions outside the list give eInvalidIndex,
  // a name without entry eKeyNotFound; an empty name is refused (eInvalidInput).
  int numCustomInfo() const { return static_cast<int>(m_custom.size()); }
  OdResult addCustomSummaryInfo(const OdString& key, const OdString& value);
  OdResult deleteCustomSummaryInfo(int index);
  OdResult deleteCustomSummaryInfo(const OdString& key);
  OdResult getCustomSummaryInfo(int index, OdString& key, OdString& value) const;
  OdResult getCustomSummaryInfo(const OdString& key, OdString& value) const;
  OdResult setCustomSummaryInfo(int index, const OdString& key, const OdString& value);
  OdResult setCustomSummaryInfo(const OdString& key, const OdString& value);

  // The drawing the summary was taken from.
  OdDbDatabase* database() const { return m_pDb; }

protected:
  OdDbDatabaseSummaryInfo() = default;

private:
  friend OdDbDatabaseSummaryInfoPtr oddbGetSummaryInfo(OdDbDatabase* pDb);
  friend void oddbPutSummaryInfo(const OdDbDatabaseSummaryInfo* pInfo);
  int find(const OdString& key) const;

  OdDbDatabase* m_pDb = nullptr;
  OdString m_lastSavedBy;
  OdString m_title, m_subject, m_author, m_keywords, m_comments;
  std::vector<std::pair<OdString, OdString>> m_custom;
};
