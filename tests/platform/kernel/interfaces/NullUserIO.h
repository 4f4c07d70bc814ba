// Implementations of the user-input interface that answer nothing; tests
// override what they need.
#pragma once

#include <kernel/KrUserIO.h>

class NullUserIO : public CKrUserIO
{
public:
  void Write(const CKrString& text) override {}
  int DoSSGet(int mode, CKrSelectionSet* target, int selectionFlags, const CKrString& prompt, const CKrString& removePrompt, const zpt_resbufW* filter, OdArray<OdGePoint3d>* points, bool flag, int removeFlags, std::vector<CKrTracker*>* trackers) override { return {}; }
  int DoEntsel(const CKrString& prompt, CKrSelectionSet* target, const zpt_resbufW* filter, OdGePoint3d& pickedPoint, bool& pointWasSet, int entselFlags, int removeFlags, std::vector<CKrTracker*>* trackers) override { return {}; }
  int DoNentsel(const CKrString& prompt, CKrSelectionSet* target, const zpt_resbufW* filter, OdGePoint3d& point, int usePoint, OdGeMatrix3d& transformation, OdArray<OdDbObjectId>& containers, int entselFlags, int removeFlags, std::vector<CKrTracker*>* trackers) override { return {}; }
  int GetUserInput(CKrString* input) override { return {}; }
  CKrString GetUserInput() const override { return {}; }
  void SetUserInput(const CKrString&) override {}
  int GetPoint(const CKrString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* basePoint, OdGePoint3d* result, CKrEdInputTracker* tracker, const CKrString& errorText, bool lineOption, std::vector<CKrTracker*>* trackers, const OdGePlane* plane) override { return {}; }
  int GetString(bool allowBlanks, const CKrString& prompt, const CKrString& defaultText, CKrString* result, CKrEdInputTracker* tracker, std::vector<CKrTracker*>* trackers) override { return {}; }
  int GetKeyword(const CKrString& prompt, const CKrString& defaultKeyword, CKrString* result, CKrEdInputTracker* tracker, std::vector<CKrTracker*>* trackers) override { return {}; }
  int GetDouble(const CKrString& prompt, const double* defaultValue, double* result, const CKrRange<double>* range, CKrEdInputTracker* tracker, const CKrString& errorText, std::vector<CKrTracker*>* trackers) override { return {}; }
  int GetInt(const CKrString& prompt, const int* defaultValue, int* result, const CKrRange<int>* range, CKrEdInputTracker* tracker, const CKrString& errorText, std::vector<CKrTracker*>* trackers) override { return {}; }
  int GetAngle(const CKrString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint, double* result, const CKrRange<double>* range, CKrEdInputTracker* tracker, const CKrString& errorText, bool flag, std::vector<CKrTracker*>* trackers, const OdGePlane* plane) override { return {}; }
  int GetDirection(const CKrString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint, double* result, const CKrRange<double>* range, CKrEdInputTracker* tracker, const CKrString& errorText, bool flag, std::vector<CKrTracker*>* trackers, const OdGePlane* plane) override { return {}; }
  int GetOrient(const CKrString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint, double* result, const CKrRange<double>* range, CKrEdInputTracker* tracker, const CKrString& errorText, bool flag, std::vector<CKrTracker*>* trackers, const OdGePlane* plane) override { return {}; }
  int GetCorner(const CKrString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d& baseCorner, OdGePoint3d* result, CKrEdInputTracker* tracker, const CKrString& errorText, std::vector<CKrTracker*>* trackers, const OdGePlane* plane) override { return {}; }
  int GetDist(const CKrString& prompt, const double* defaultDistance, const OdGePoint3d* basePoint, double* result, const CKrRange<double>* range, CKrEdInputTracker* tracker, const CKrString& errorText, bool rubberBandFlag, std::vector<CKrTracker*>* trackers, const OdGePlane* plane) override { return {}; }
  int GetFileName(bool& useDialog, const CKrString& prompt, const CKrString& defaultName, _FileNameRetVal* retVal, CKrString* result, int parentWindow, _FileNameType type, const CKrString& caption, const CKrString& defaultExtension, const CKrString& filter, const CKrString& initialFolder, int* filterIndex, CKrString* extra, _FileNameFlags flags, OdCodePageId** codePage) override { return {}; }
  int GetFileNames(bool& useDialog, const CKrString& prompt, const CKrString& defaultName, _FileNameRetVal* retVal, std::vector<CKrString>* results, int parentWindow, _FileNameType type, const CKrString& caption, const CKrString& defaultExtension, const CKrString& filter, const CKrString& initialFolder, int* filterIndex, CKrString* extra, _FileNameFlags flags, OdCodePageId** codePage) override { return {}; }
  int MessageBox(bool useDialog, const CKrString& text, const CKrString& caption, unsigned int flags) override { return {}; }
  void Initget(int flags) override {}
  void Initget(int flags, const std::vector<CKrString>& globalKeywords, const std::vector<CKrString>& localKeywords) override {}
  void Initget(int flags, const CKrKeywordArray& keywords) override {}
  void SetIsPrintSelectResults(bool print) override {}
  CKrUnitsFormatter* GetUnitsFormatter() override { return {}; }
  void SetPromptExplanation(const CKrString& text) override {}
  CKrString GetPrompt(const CKrString& prompt) override { return {}; }
  CKrString GetPrompt(const CKrString& prompt, const CKrString& extra) override { return {}; }
  CKrString GetPromptPoint(const CKrString& prompt, const OdGePoint2d* defaultPoint) override { return {}; }
  CKrString GetPromptPoint(const CKrString& prompt, const OdGePoint3d* defaultPoint) override { return {}; }
  CKrString GetPromptString(const CKrString& prompt, const CKrString* defaultText) override { return {}; }
  CKrString GetPromptString(const CKrString& prompt, const CKrString* defaultText, const CKrString& extra) override { return {}; }
  CKrString GetPromptReal(const CKrString& prompt, const double* defaultValue) override { return {}; }
  CKrString GetPromptDist(const CKrString& prompt, const double* defaultValue) override { return {}; }
  CKrString GetPromptAngle(const CKrString& prompt, const double* defaultAngle, bool flag) override { return {}; }
  CKrString GetPromptInt(const CKrString& prompt, const int* defaultValue) override { return {}; }
  CKrString GetPromptInt(const CKrString& prompt, const int* defaultValue, const CKrString& extra) override { return {}; }
  CKrString GetPromptKeyword(const CKrString* defaultKeyword, const CKrString* prompt) override { return {}; }
  CKrString GetPromptKeyword(const CKrString& question, const CKrString* defaultKeyword) override { return {}; }
  int MessageLoop_Obsolete(bool pressPicks, bool ignoreWhiteSpace, CKrTracker* tracker, OdResBufPtr& answer, std::vector<CKrTracker*>* trackers) override { return {}; }
  OdArray<OdDbObjectId> GetPreviousSelectionSet() const override { return {}; }
  void SetPreviousSelectionSet(const OdArray<OdDbObjectId>& ids) override {}
  int GetZoomScale(double* scale, const CKrString& text, CKrView* view) override { return {}; }
  CKrSelectionSet* GetKrCurrentSelectionSet() override { return {}; }
  bool IsPending() override { return false; }
  int InitgetFlags() override { return {}; }
  CKrString GetActivePrompt() override { return {}; }
  std::vector<CKrString> GetActiveGlobalKeywords(std::vector<CKrString>& abbreviations) override { return {}; }
  std::vector<CKrString> GetActiveLocalKeywords(std::vector<CKrString>& abbreviations) override { return {}; }
  CKrUnitsFormatter* formatter() override { return {}; }
  int GetNoteEditor(OdSmartPtr<OdDbEntity>& note, int a, int b, const CKrString& prompt, std::vector<CKrTracker*>* trackers, const OdGePlane* plane, bool flag) override { return {}; }
  CKrKeywordsResolver* GetKeywordsResolver() override { return {}; }
  int MessageLoopEx(bool pressPicks, bool releasePicks, bool unused, CKrNoteEditorTracker* tracker, OdResBufPtr& result, std::vector<CKrTracker*>* trackers) override { return {}; }
  int MessageLoop(bool pressPicks, bool releasePicks, bool ignoreWhiteSpace, CKrTracker* tracker, OdResBufPtr& answer, std::vector<CKrTracker*>* trackers, bool noContinuousToken) override { return {}; }
  int GetInputContextCount() override { return {}; }
  CKrUserIOContext* GetCurrentIOContext() override { return {}; }
  const CKrUserIOContext* GetCurrentIOContext() const override { return {}; }
  CKrInputContext* GetCurrentInputContext() override { return {}; }
  const CKrInputContext* GetCurrentInputContext() const override { return {}; }
};
