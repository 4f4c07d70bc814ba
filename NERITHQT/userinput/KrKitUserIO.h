// The kit's prompt rows over a document's user-input object: each row runs
// the program's own prompt and turns its result code into a value or into
// the kit's exceptions (OdEdCancel, OdEdKeyword, OdError).
#pragma once

#include <kernel/KrKeywordArray.h>
#include <kernel/KrPromptReplies.h>
#include <kernel/KrTracker.h>

#include <kit/EdUserIO.h>

#include <vector>

class CKrUserIOImpl;
class OdSelectionSet;

// Passes the program prompt's cursor on to a kit command's tracker.
class CKrDDUserTracker : public CKrEdInputTracker
{
public:
  explicit CKrDDUserTracker(OdEdInputTracker* kitTracker) : m_pKitTracker(kitTracker) {}

  void setValue(const OdGePoint3d&) override {}
  OdEdInputTracker* GetKitTracker() const { return m_pKitTracker; }

protected:
  OdEdInputTracker* m_pKitTracker;
};

class CKrDDPointTracker : public CKrDDUserTracker
{
public:
  CKrDDPointTracker(OdEdInputTracker* kitTracker, OdEdPointTracker* kitPointTracker)
    : CKrDDUserTracker(kitTracker), m_pKitPointTracker(kitPointTracker)
  {
  }

  void setValue(const OdGePoint3d& point) override;
  void setValueFinal(const OdGePoint3d& point) override { setValue(point); }

private:
  OdEdPointTracker* m_pKitPointTracker;
};

class CKrKitUserIO : public OdDbUserIO, public CKrPromptReplies
{
public:
  explicit CKrKitUserIO(CKrUserIOImpl* userIO) : m_pUserIO(userIO) {}

  // Owned by the user-input object; reference counting does nothing.
  void addRef() override {}
  void release() override {}

  // Kit keyword text to pairs: "A B" gives (_A, A), (_B, B); "a b _A B" gives
  // (_A, a), (_B, b); unequal word counts give none. An empty text leaves
  // the list as it was.
  static void SplitKeywords(const OdString& text, CKrKeywordArray& keywords);
  // 5100: true. -5005: raises OdEdKeyword for an answer that names one of
  // the keywords, else true. -5002: raises OdEdCancel. Otherwise false.
  bool ProcessResult(int result, const CKrKeywordArray& keywords);
  // The same without the keyword exception: Enter and the keywords come
  // back in the reply. -5002 raises OdEdCancel; false for a failure.
  bool ReplyOf(int result, const CKrKeywordArray& keywords, Reply& reply, CKrString* keywordText = nullptr);

  int getKeyword(const OdString& prompt, const OdString& keywords, int defVal = -1, int options = 0,
                 OdEdInputTracker* pTracker = nullptr) override;
  int getInt(const OdString& prompt, int options = 0, int defVal = 0, const OdString& keywords = OdString::kEmpty,
             OdEdInputTracker* pTracker = nullptr) override;
  double getReal(const OdString& prompt, int options = 0, double defVal = 0.0,
                 const OdString& keywords = OdString::kEmpty, OdEdInputTracker* pTracker = nullptr) override;
  OdString getString(const OdString& prompt, int options = 0, const OdString& defVal = OdString::kEmpty,
                     const OdString& keywords = OdString::kEmpty, OdEdInputTracker* pTracker = nullptr) override;
  void putString(const OdString& text) override;
  OdCmColor getCmColor(const OdString& prompt, int options = 0, const OdCmColor* pDefColor = nullptr,
                       const OdString& keywords = OdString::kEmpty, OdEdInputTracker* pTracker = nullptr) override;
  OdString getFilePath(const OdString& prompt, int options = 0, const OdString& dialogCaption = OdString::kEmpty,
                       const OdString& defExt = OdString::kEmpty, const OdString& fileName = OdString::kEmpty,
                       const OdString& filter = OdString::kEmpty, const OdString& keywords = OdString::kEmpty,
                       OdEdInputTracker* pTracker = nullptr) override;

  OdGePoint3d getLASTPOINT() const override;
  void setLASTPOINT(const OdGePoint3d& point) override;
  OdGePoint3d getPoint(const OdString& prompt, int options = 0, const OdGePoint3d* pDefVal = nullptr,
                       const OdString& keywords = OdString::kEmpty, OdEdPointTracker* pTracker = nullptr,
                       const OdGePoint3d* pBase = nullptr) override;
  Reply replyPoint(const OdString& prompt, int options, const OdGePoint3d* defaultPoint, const OdString& keywords,
                   OdEdPointTracker* tracker, const OdGePoint3d* base, OdGePoint3d& point) override;
  double getAngle(const OdString& prompt, int options = 0, double defVal = 0.0,
                  const OdString& keywords = OdString::kEmpty, OdEdInputTracker* pTracker = nullptr,
                  const OdGePoint3d* pBase = nullptr) override;
  double getDist(const OdString& prompt, int options = 0, double defVal = 0.0,
                 const OdString& keywords = OdString::kEmpty, OdEdInputTracker* pTracker = nullptr,
                 const OdGePoint3d* pBase = nullptr) override;
  OdCmColor getColor(const OdString& prompt, int options = 0, const OdCmColor* pDefColor = nullptr,
                     const OdString& keywords = OdString::kEmpty, OdEdInputTracker* pTracker = nullptr) override;

  // The pick-first set; selection sets of the kit are not kept yet, so there
  // is none and setting one does nothing.
  OdSelectionSet* pickfirst() const { return nullptr; }
  void setPickfirst(OdSelectionSet*) {}

  // A colour answer: an index 1 to 255, BYLAYER, BYBLOCK or "t r,g,b" (the
  // "t" may be left out when the text holds commas). False for any other text.
  static bool ParseColor(const CKrString& text, OdCmColor& color);

private:
  // Installs the keywords of a row and the initget flags of its options.
  CKrKeywordArray install(const OdString& keywords, int options);
  // The point or corner prompt of a point row: its result code.
  int askPoint(const OdString& prompt, int options, const OdGePoint3d* defaultPoint, OdEdPointTracker* tracker,
               const OdGePoint3d* base, OdGePoint3d& point);
  int promptColor(const OdString& prompt, const OdCmColor* defaultColor, const CKrKeywordArray& keywords,
                  OdCmColor& color);

  CKrUserIOImpl* m_pUserIO;
  // The last keyword texts of the rows and their pairs, the newest first: a
  // command's rows offer the same few lists prompt after prompt.
  struct Split
  {
    OdString text;
    CKrKeywordArray pairs;
  };
  std::vector<Split> m_splits;
};
