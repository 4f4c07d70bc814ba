// The per-document prompting and selection object behind every command's input.
#pragma once

#include <kernel/KrKitTypes.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrString.h>

#include <vector>

class CKrDocument;
class CKrEdInputTracker;
class CKrExecutionContext;
class CKrExpressionParser;
class CKrInputContext;
class CKrKeywordArray;
class CKrKeywordsResolver;
class CKrNoteEditorTracker;
class CKrSelectionSet;
class CKrTracker;
class CKrUnitsFormatter;
class CKrUserIOContext;
class CKrView;
class OdEdUserIO;
class OdGePlane;
template <class T>
class CKrRange;

struct zpt_resbufW;

// Value types of result-buffer chains.
enum CKrValueType
{
  kKrTypeRawText = 1000,
  kKrTypeEnd = 5000,
  kKrTypeReal = 5001,
  kKrTypePoint2d = 5002,
  kKrTypeShort = 5003,
  kKrTypeString = 5005,
  kKrTypeObjectName = 5006,
  kKrTypeSelectionSet = 5007,
  kKrTypePoint3d = 5009,
  kKrTypeLong = 5010,
  kKrTypeNil = 5019
};

class CKrUserIO : public OdRxObject
{
public:
  // Handed unchanged to the file dialog; the values are the dialog's.
  enum _FileNameRetVal : int
  {
    kFileNameRetNone = 0
  };
  enum _FileNameType : int
  {
    kFileNameOpen = 0x002,
    kFileNameCreate = 0x004,
    kFileNameOpenExisting = 0x102
  };
  enum _FileNameFlags : int
  {
    kFileNameNoFlags = 0
  };

  // Command-line output for the owner document.
  virtual void Write(const CKrString& text) = 0;

  // Selection; filter is a C-level list and may be null.
  virtual int DoSSGet(int mode, CKrSelectionSet* target, int selectionFlags, const CKrString& prompt,
                      const CKrString& removePrompt, const zpt_resbufW* filter, OdArray<OdGePoint3d>* points,
                      bool flag, int removeFlags, std::vector<CKrTracker*>* trackers) = 0;
  virtual int DoEntsel(const CKrString& prompt, CKrSelectionSet* target, const zpt_resbufW* filter,
                       OdGePoint3d& pickedPoint, bool& pointWasSet, int entselFlags, int removeFlags,
                       std::vector<CKrTracker*>* trackers) = 0;
  virtual int DoNentsel(const CKrString& prompt, CKrSelectionSet* target, const zpt_resbufW* filter,
                        OdGePoint3d& point, int usePoint, OdGeMatrix3d& transformation,
                        OdArray<OdDbObjectId>& containers, int entselFlags, int removeFlags,
                        std::vector<CKrTracker*>* trackers) = 0;

  // The last raw input.
  virtual int GetUserInput(CKrString* input) = 0;
  virtual CKrString GetUserInput() const = 0;
  // Replaces the last raw input (the entity maker leaves a made block's name there).
  virtual void SetUserInput(const CKrString& text) = 0;

  // Prompts; each returns a result code.
  virtual int GetPoint(const CKrString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* basePoint,
                       OdGePoint3d* result, CKrEdInputTracker* tracker, const CKrString& errorText, bool lineOption,
                       std::vector<CKrTracker*>* trackers, const OdGePlane* plane) = 0;
  virtual int GetString(bool allowBlanks, const CKrString& prompt, const CKrString& defaultText, CKrString* result,
                        CKrEdInputTracker* tracker, std::vector<CKrTracker*>* trackers) = 0;
  virtual int GetKeyword(const CKrString& prompt, const CKrString& defaultKeyword, CKrString* result,
                         CKrEdInputTracker* tracker, std::vector<CKrTracker*>* trackers) = 0;
  virtual int GetDouble(const CKrString& prompt, const double* defaultValue, double* result,
                        const CKrRange<double>* range, CKrEdInputTracker* tracker, const CKrString& errorText,
                        std::vector<CKrTracker*>* trackers) = 0;
  virtual int GetInt(const CKrString& prompt, const int* defaultValue, int* result, const CKrRange<int>* range,
                     CKrEdInputTracker* tracker, const CKrString& errorText, std::vector<CKrTracker*>* trackers) = 0;
  virtual int GetAngle(const CKrString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint,
                       double* result, const CKrRange<double>* range, CKrEdInputTracker* tracker,
                       const CKrString& errorText, bool flag, std::vector<CKrTracker*>* trackers,
                       const OdGePlane* plane) = 0;
  virtual int GetDirection(const CKrString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint,
                           double* result, const CKrRange<double>* range, CKrEdInputTracker* tracker,
                           const CKrString& errorText, bool flag, std::vector<CKrTracker*>* trackers,
                           const OdGePlane* plane) = 0;
  virtual int GetOrient(const CKrString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint,
                        double* result, const CKrRange<double>* range, CKrEdInputTracker* tracker,
                        const CKrString& errorText, bool flag, std::vector<CKrTracker*>* trackers,
                        const OdGePlane* plane) = 0;
  virtual int GetCorner(const CKrString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d& baseCorner,
                        OdGePoint3d* result, CKrEdInputTracker* tracker, const CKrString& errorText,
                        std::vector<CKrTracker*>* trackers, const OdGePlane* plane) = 0;
  virtual int GetDist(const CKrString& prompt, const double* defaultDistance, const OdGePoint3d* basePoint,
                      double* result, const CKrRange<double>* range, CKrEdInputTracker* tracker,
                      const CKrString& errorText, bool rubberBandFlag, std::vector<CKrTracker*>* trackers,
                      const OdGePlane* plane) = 0;
  // useDialog is in and out: the typed form sets it when the user asked for the dialog.
  virtual int GetFileName(bool& useDialog, const CKrString& prompt, const CKrString& defaultName,
                          _FileNameRetVal* retVal, CKrString* result, int parentWindow, _FileNameType type,
                          const CKrString& caption, const CKrString& defaultExtension, const CKrString& filter,
                          const CKrString& initialFolder, int* filterIndex, CKrString* extra, _FileNameFlags flags,
                          OdCodePageId** codePage) = 0;
  virtual int GetFileNames(bool& useDialog, const CKrString& prompt, const CKrString& defaultName,
                           _FileNameRetVal* retVal, std::vector<CKrString>* results, int parentWindow,
                           _FileNameType type, const CKrString& caption, const CKrString& defaultExtension,
                           const CKrString& filter, const CKrString& initialFolder, int* filterIndex,
                           CKrString* extra, _FileNameFlags flags, OdCodePageId** codePage) = 0;
  virtual int MessageBox(bool useDialog, const CKrString& text, const CKrString& caption, unsigned int flags) = 0;

  // Flags and keywords of the next prompt.
  virtual void Initget(int flags) = 0;
  virtual void Initget(int flags, const std::vector<CKrString>& globalKeywords,
                       const std::vector<CKrString>& localKeywords) = 0;
  virtual void Initget(int flags, const CKrKeywordArray& keywords) = 0;

  virtual void SetIsPrintSelectResults(bool print) = 0;
  virtual CKrUnitsFormatter* GetUnitsFormatter() = 0;
  virtual void SetPromptExplanation(const CKrString& text) = 0;

  // Prompt texts with their defaults, in the command line's markup.
  virtual CKrString GetPrompt(const CKrString& prompt) = 0;
  virtual CKrString GetPrompt(const CKrString& prompt, const CKrString& extra) = 0;
  virtual CKrString GetPromptPoint(const CKrString& prompt, const OdGePoint2d* defaultPoint) = 0;
  virtual CKrString GetPromptPoint(const CKrString& prompt, const OdGePoint3d* defaultPoint) = 0;
  virtual CKrString GetPromptString(const CKrString& prompt, const CKrString* defaultText) = 0;
  virtual CKrString GetPromptString(const CKrString& prompt, const CKrString* defaultText,
                                    const CKrString& extra) = 0;
  virtual CKrString GetPromptReal(const CKrString& prompt, const double* defaultValue) = 0;
  virtual CKrString GetPromptDist(const CKrString& prompt, const double* defaultValue) = 0;
  virtual CKrString GetPromptAngle(const CKrString& prompt, const double* defaultAngle, bool flag) = 0;
  virtual CKrString GetPromptInt(const CKrString& prompt, const int* defaultValue) = 0;
  virtual CKrString GetPromptInt(const CKrString& prompt, const int* defaultValue, const CKrString& extra) = 0;
  virtual CKrString GetPromptKeyword(const CKrString* defaultKeyword, const CKrString* prompt) = 0;
  virtual CKrString GetPromptKeyword(const CKrString& question, const CKrString* defaultKeyword) = 0;

  // A complete wait without a prompt text.
  virtual int MessageLoop_Obsolete(bool pressPicks, bool ignoreWhiteSpace, CKrTracker* tracker, OdResBufPtr& answer,
                                   std::vector<CKrTracker*>* trackers) = 0;

  virtual OdArray<OdDbObjectId> GetPreviousSelectionSet() const = 0;
  // An empty list leaves the stored one unchanged.
  virtual void SetPreviousSelectionSet(const OdArray<OdDbObjectId>& ids) = 0;
  // 5100 or -5001.
  virtual int GetZoomScale(double* scale, const CKrString& text, CKrView* view) = 0;
  virtual CKrSelectionSet* GetKrCurrentSelectionSet() = 0;
  virtual bool IsPending() = 0;
  virtual int InitgetFlags() = 0;
  virtual CKrString GetActivePrompt() = 0;
  virtual std::vector<CKrString> GetActiveGlobalKeywords(std::vector<CKrString>& abbreviations) = 0;
  virtual std::vector<CKrString> GetActiveLocalKeywords(std::vector<CKrString>& abbreviations) = 0;
  virtual CKrUnitsFormatter* formatter() = 0;
  virtual int GetNoteEditor(OdSmartPtr<OdDbEntity>& note, int a, int b, const CKrString& prompt,
                            std::vector<CKrTracker*>* trackers, const OdGePlane* plane, bool flag) = 0;
  virtual CKrKeywordsResolver* GetKeywordsResolver() = 0;
  // One wait of the in-place note editor: the tracker takes the events
  // first; the answer comes back in result, whose type is returned.
  virtual int MessageLoopEx(bool pressPicks, bool releasePicks, bool unused, CKrNoteEditorTracker* tracker,
                            OdResBufPtr& result, std::vector<CKrTracker*>* trackers) = 0;
  // Waits once and leaves the answer in the reference.
  virtual int MessageLoop(bool pressPicks, bool releasePicks, bool ignoreWhiteSpace, CKrTracker* tracker,
                          OdResBufPtr& answer, std::vector<CKrTracker*>* trackers, bool noContinuousToken) = 0;
  virtual int GetInputContextCount() = 0;
  virtual CKrUserIOContext* GetCurrentIOContext() = 0;
  virtual const CKrUserIOContext* GetCurrentIOContext() const = 0;
  virtual CKrInputContext* GetCurrentInputContext() = 0;
  virtual const CKrInputContext* GetCurrentInputContext() const = 0;

  // The execution context that was active when the current input context
  // opened; null without one.
  virtual CKrExecutionContext* GetLastExecutionContext() { return nullptr; }
  // The parser feeding the waiting prompt: the one that context runs.
  virtual CKrExpressionParser* GetParameterParser() { return nullptr; }
  virtual CKrString GetCurrentPrompt() const { return CKrString(); }
  virtual void SetCurrentPrompt(const CKrString&) {}
  // The command stack fell idle / became busy again.
  virtual void Fire_BeginQuiescentState() {}
  virtual void Fire_EndQuiescentState() {}
  // The adapter through which the kit's commands prompt.
  virtual OdEdUserIO* GetKitUserIO() { return nullptr; }
  // Whether the current input is a selection, an entity pick or a drag.
  virtual bool IsInsideSelect() const { return false; }
  virtual bool IsInsideEntsel() const { return false; }
  virtual bool IsInsideDragSequence() const { return false; }
  // The document lets go of its drawing: what the object keeps of it goes.
  virtual void FinalRelease() {}
};
