// The user-input object of a document: its stack of input contexts, the cycle
// every prompt runs through, the trackers of the waiting prompts, the echo of
// answers and the prompts themselves.
#pragma once

#include <kernel/KrInputContextReactor.h>
#include <kernel/KrUserIO.h>

#include <maker/KrInputContext.h>
#include <maker/KrInputPointManagerImpl.h>

#include <kit/DbObjectId.h>
#include <kit/GePlane.h>
#include <kit/ResBuf.h>

#include <memory>
#include <vector>

class CKrExecutionContext;
class CKrKitUserIO;
class CKrMainTracker;
class CKrOsnapMarker;
class CKrOsnapPoint;
class CKrSelectionSetImpl;
class CKrSelectionSetImplPrivate;
class CKrUserIOImpl;

// One entry of the input-context stack.
class CKrUserIOContext : public CKrInputContext
{
public:
  // Called for answers the point prompt cannot use itself; true when it took
  // the answer and left the result code.
  typedef bool (*ResultProcessor)(const OdResBufPtr& answer, int& result, CKrUserIOImpl* userIO);

  explicit CKrUserIOContext(CKrDocument* document) : CKrInputContext(document) {}
  ~CKrUserIOContext() override;

  void FinalRelease() override { CKrInputContext::FinalRelease(); }

  int m_initgetFlags = 0;
  bool m_insideSelect = false;
  bool m_insideEntsel = false;
  bool m_insideNEntsel = false;
  bool m_insideDragSequence = false;
  ResultProcessor m_pResultProcessor = nullptr;
  CKrExecutionContext* m_pExecutionContext = nullptr;

  // What a value chain answered while a selection prompt waited.
  struct SelectionAnswer
  {
    CKrSelectionSet* set = nullptr;
    OdGePoint3d point;
    bool setAnswered = false;
    bool pointAnswered = false;
  };
  SelectionAnswer m_selectionAnswer;
  SelectionAnswer* m_pSelectionAnswer = nullptr;
};

// Placed right after a prompt's BeginInput: when a kit error leaves the
// prompt, its input context (and any a nested prompt left open) is closed,
// so that the stack, the pending count and the keywords are what the caller
// had. A prompt that returns closes its context itself.
class CKrPromptContextGuard
{
public:
  explicit CKrPromptContextGuard(CKrUserIOImpl& userIO);
  ~CKrPromptContextGuard();
  CKrPromptContextGuard(const CKrPromptContextGuard&) = delete;
  CKrPromptContextGuard& operator=(const CKrPromptContextGuard&) = delete;

private:
  CKrUserIOImpl& m_userIO;
  int m_depth;
  int m_uncaught;
};

class CKrUserIOImpl : public CKrUserIO, public CKrInputPointManagerImpl
{
public:
  explicit CKrUserIOImpl(CKrDocument* owner);
  ~CKrUserIOImpl() override;
  CKrUserIOImpl(const CKrUserIOImpl&) = delete;
  CKrUserIOImpl& operator=(const CKrUserIOImpl&) = delete;

  // Held by its document; reference counting does nothing.
  void addRef() override {}
  void release() override {}

  CKrDocument* GetKrDocumentImpl() const { return m_pOwner; }

  // The prompt cycle.
  void BeginInput();
  void EndInput();
  void SetCurrentPrompt(const CKrString& prompt) override;
  CKrString GetCurrentPrompt() const override { return m_currentPrompt; }
  // Echoes an answer on the command line.
  void PrintParameter(const OdResBufPtr& answer);
  // One wait pass: clears the user input, counts the context as pending,
  // writes the prompt and takes the answer from the chained parser or the
  // nested loop until it has a value, uncounts, and records the answer in the
  // running command's history.
  void WaitPass(const CKrString& promptText, bool pressPicks, bool releasePicks, bool ignoreWhiteSpace,
                CKrTracker* tracker, std::vector<CKrTracker*>* trackers, OdResBufPtr& answer);
  void SetUserInputText(const CKrString& text) { m_userInput = text; }
  // Whether the last pass's answer came from the chained parser (a value of
  // LISP, a macro or an add-in) rather than from the user.
  bool IsAnswerFromParser() const { return m_answerFromParser; }
  void PushTrackers(CKrTracker* tracker, std::vector<CKrTracker*>* trackers);
  void PopTrackers(CKrTracker* tracker, std::vector<CKrTracker*>* trackers);
  // Whether a point may be used under LIMCHECK.
  bool CheckLimits(const OdGePoint3d& point);
  // The point prompt's work inside an open context.
  int GetPointInternal(bool pickOnRelease, const CKrString& prompt, const OdGePoint3d* defaultPoint,
                       OdGePoint3d* result, CKrTracker* tracker, const CKrString& errorText,
                       std::vector<CKrTracker*>* trackers);
  // Keyword search of a string answer: kKrResultNormal a keyword matched (global set),
  // -5005 free text allowed, kKrResultError no match, kKrResultCancel clarification cancelled.
  int ResolveKeywordAnswer(const CKrString& text, CKrString& global);
  // Asks until the answer names one of the candidates of the resolver: kKrResultNormal
  // with its global name, kKrResultError when the answer names none, kKrResultCancel when
  // cancelled.
  int ProcessAmbiguousKeywords(const CKrKeywordsResolver& resolver, const std::vector<int>& candidates,
                               CKrString& global);

  // Selection (the prompts are the CKrUserIO overrides below).
  int DoSSGetInternal(int mode, const CKrString& prompt, const CKrString& removePrompt, CKrSelectionSetImpl* set,
                      const zpt_resbufW* filter, OdArray<OdGePoint3d>* points, int selectionFlags, bool single,
                      int removeFlags, std::vector<CKrTracker*>* trackers, bool usePickfirst);
  int DoInteractiveSelect(const CKrString& addPrompt, const CKrString& removePrompt, int mode,
                          CKrSelectionSetImpl* set, const zpt_resbufW* filter, OdArray<OdGePoint3d>& points,
                          int keywordMask, bool single, int reserved, std::vector<CKrTracker*>* trackers,
                          bool usePickfirst, const OdGePoint3d* prePicked);
  int ProcessPickFirst(CKrSelectionSetImpl* set, bool usePickfirst);
  CKrString selectionPrompt(int mode, const CKrString& prompt, const CKrString& commandKeywordPrompt,
                            CKrString& message);
  enum { kSelectionKeywordFound, kNoSelectionKeyword, kAskAgain, kEndSelection };
  int selectionKeywordOf(const CKrString& answer, CKrKeywordsResolver& resolver, const CKrString& invalidMessage,
                         CKrSelectionSetImpl* set, CKrString& global, int& result);
  bool selectionKeyword(const CKrString& global, CKrSelectionSetImpl* set, const zpt_resbufW* filter, int& mode,
                        bool& single, std::vector<OdDbObjectIdArray>& undoStack, int& result);
  void selectAtOnce(const CKrString& global, CKrSelectionSetImpl* set, const zpt_resbufW* filter,
                    std::vector<OdDbObjectIdArray>& undoStack);
  int selectionCorner(bool pickdrag, const CKrString& prompt, const CKrString& errorText, int frameMode,
                      const OdGePoint3d& first, std::vector<CKrTracker*>* trackers, OdGePoint3d& corner);
  int SelectEntities(const OdGePoint3d& point, CKrSelectionSetImpl* set, int mode, const zpt_resbufW* filter,
                     OdArray<OdGePoint3d>& points, std::vector<CKrTracker*>* trackers);
  int GetSelectionContour(OdArray<OdGePoint3d>& contour, std::vector<CKrTracker*>* trackers, int mode);
  void SelectGroup(CKrSelectionSetImpl* set, const zpt_resbufW* filter);
  static bool ProcessSSGet(const OdResBufPtr& answer, int& result, CKrUserIOImpl* userIO);
  static bool ProcessEntSel(const OdResBufPtr& answer, int& result, CKrUserIOImpl* userIO);
  int GetInitGetFlags() const;
  // The document's selection before the command (pick-first): the
  // document's set when it keeps one, else this object's own.
  CKrSelectionSetImpl* GetMainSelectionSet();
  // The pick box of PICKBOX pixels in drawing units of the active view.
  double PickAperture() const;
  // The same for the view given (asking the document for its view costs a
  // look at the display's extents).
  double PickAperture(const CKrView* view) const;
  // What the waiting prompt's trackers ask of the drawn cursor: 1 none (a
  // tracker disabled it), 2 the pick box beside the crosshair, 3 the big
  // cross, else 0.
  int CursorKind() const;
  // Prints a set's summary unless printing is off or the parser suppresses output.
  void PrintSelectResults(CKrSelectionSetImpl* set);

  // The snap of the modes under the point, within APERTURE pixels.
  bool FindOsnap(const OdGePoint3d& point, int modes, CKrOsnapPoint& snap);
  // A point picked in the view as the prompt takes it: the running snap
  // (OSMODE) when one is found, else ORTHOMODE from the base point and
  // SNAPMODE's grid of SNAPUNIT.
  OdGePoint3d CorrectPickedPoint(const OdGePoint3d& point);
  // Puts the mouse actions without a command on the document's window.
  void AttachMainTracker();
  CKrMainTracker* GetMainTracker() const { return m_pMainTracker.get(); }

  // Notices to the input-context reactors (each on a copy of the list).
  void Fire_BeginQuiescentState() override;
  void Fire_EndQuiescentState() override;
  void Fire_BeginGetPoint();
  void Fire_EndGetPoint(int result, const OdGePoint3d& point);
  void Fire_BeginGetAngle();
  void Fire_EndGetAngle(int result, double angle);
  void Fire_BeginGetDistance();
  void Fire_EndGetDistance(int result, double distance);
  void Fire_BeginGetOrientation();
  void Fire_EndGetOrientation(int result, double angle);
  void Fire_BeginGetCorner();
  void Fire_EndGetCorner(int result, const OdGePoint3d& point);
  void Fire_BeginGetScaleFactor();
  void Fire_EndGetScaleFactor(int result, double scale);
  void Fire_BeginGetString();
  void Fire_EndGetString(int result, const CKrString& text);
  void Fire_BeginGetKeyword();
  void Fire_EndGetKeyword(int result, const CKrString& keyword);
  void Fire_BeginGetInteger(const int* defaultValue);
  void Fire_EndGetInteger(int result, int value);
  void Fire_BeginGetFileName();
  void Fire_EndGetFileName(int result, const CKrString& name);
  void Fire_BeginGetFileNames();
  void Fire_EndGetFileNames(int result, const std::vector<CKrString>& names);
  void Fire_BeginGetColor(const int* defaultColor);
  void Fire_EndGetColor(int result, int color);
  void Fire_BeginGetReal(const double* defaultValue);
  void Fire_EndGetReal(int result, double value);
  void Fire_BeginEntsel();
  void Fire_EndEntsel(int result, const OdDbObjectId& id);
  void Fire_BeginNentsel();
  void Fire_EndNentsel(int result, const OdDbObjectIdArray& path, const OdGePoint3d& point);
  void Fire_BeginSSGet();
  void Fire_EndSSGet(int result, const OdDbObjectIdArray& ids);
  void Fire_BeginDragSequence();
  void Fire_EndDragSequence(int result, const OdGePoint3d& point, const OdGeVector3d& offset);

  // The C-level interface's general input: a new list that the caller
  // owns, first a code of its kind (1 cancelled, 0 error, 4 a point, 0x200 a
  // keyword, 8 other text, 2 a number); null when none could be made
  // (ERRNO 52). Points outside the limits are refused and asked again.
  zpt_resbufW* GetInputZPT(const CKrString& prompt, int flags);
  // The interface's event read: type becomes 3 for a click, 5 for a tracked
  // movement (result a point in user coordinates) or 2 for keyboard input
  // (result the character code of a key, or a copy of a typed text made
  // with the interface's allocator). kKrResultNormal, kKrResultCancel or kKrResultError (ERRNO 52 when
  // result or type is missing or the copy cannot be made).
  int GetGrReadZPT(int track, int* type, zpt_resbufW* result, bool trackMovements);

  // The plane the current input works in: the one a prompt set, else the
  // XY plane of the current user coordinate system at the drawing's elevation.
  OdGePlane GetCurrentWorkingPlane();

  bool IsInsideSelect() const override;
  bool IsInsideEntsel() const override;
  bool IsInsideNEntsel() const;
  bool IsInsideDragSequence() const override;
  bool GetIsPrintSelectResults() const { return m_printSelectResults; }
  const CKrString& GetPromptExplanation() const { return m_promptExplanation; }

  // CKrUserIO
  void Write(const CKrString& text) override;
  int DoSSGet(int mode, CKrSelectionSet* target, int selectionFlags, const CKrString& prompt,
              const CKrString& removePrompt, const zpt_resbufW* filter, OdArray<OdGePoint3d>* points, bool flag,
              int removeFlags, std::vector<CKrTracker*>* trackers) override;
  int DoEntsel(const CKrString& prompt, CKrSelectionSet* target, const zpt_resbufW* filter,
               OdGePoint3d& pickedPoint, bool& pointWasSet, int entselFlags, int removeFlags,
               std::vector<CKrTracker*>* trackers) override;
  int DoNentsel(const CKrString& prompt, CKrSelectionSet* target, const zpt_resbufW* filter, OdGePoint3d& point,
                int usePoint, OdGeMatrix3d& transformation, OdArray<OdDbObjectId>& containers, int entselFlags,
                int removeFlags, std::vector<CKrTracker*>* trackers) override;
  int GetUserInput(CKrString* input) override;
  CKrString GetUserInput() const override { return m_userInput; }
  void SetUserInput(const CKrString& text) override { m_userInput = text; }
  int GetPoint(const CKrString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* basePoint,
               OdGePoint3d* result, CKrEdInputTracker* tracker, const CKrString& errorText, bool lineOption,
               std::vector<CKrTracker*>* trackers, const OdGePlane* plane) override;
  int GetString(bool allowBlanks, const CKrString& prompt, const CKrString& defaultText, CKrString* result,
                CKrEdInputTracker* tracker, std::vector<CKrTracker*>* trackers) override;
  int GetKeyword(const CKrString& prompt, const CKrString& defaultKeyword, CKrString* result,
                 CKrEdInputTracker* tracker, std::vector<CKrTracker*>* trackers) override;
  int GetDouble(const CKrString& prompt, const double* defaultValue, double* result, const CKrRange<double>* range,
                CKrEdInputTracker* tracker, const CKrString& errorText, std::vector<CKrTracker*>* trackers) override;
  int GetInt(const CKrString& prompt, const int* defaultValue, int* result, const CKrRange<int>* range,
             CKrEdInputTracker* tracker, const CKrString& errorText, std::vector<CKrTracker*>* trackers) override;
  int GetAngle(const CKrString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint, double* result,
               const CKrRange<double>* range, CKrEdInputTracker* tracker, const CKrString& errorText, bool flag,
               std::vector<CKrTracker*>* trackers, const OdGePlane* plane) override;
  int GetDirection(const CKrString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint,
                   double* result, const CKrRange<double>* range, CKrEdInputTracker* tracker,
                   const CKrString& errorText, bool flag, std::vector<CKrTracker*>* trackers,
                   const OdGePlane* plane) override;
  int GetOrient(const CKrString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint, double* result,
                const CKrRange<double>* range, CKrEdInputTracker* tracker, const CKrString& errorText, bool flag,
                std::vector<CKrTracker*>* trackers, const OdGePlane* plane) override;
  int GetCorner(const CKrString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d& baseCorner,
                OdGePoint3d* result, CKrEdInputTracker* tracker, const CKrString& errorText,
                std::vector<CKrTracker*>* trackers, const OdGePlane* plane) override;
  int GetDist(const CKrString& prompt, const double* defaultDistance, const OdGePoint3d* basePoint, double* result,
              const CKrRange<double>* range, CKrEdInputTracker* tracker, const CKrString& errorText,
              bool rubberBandFlag, std::vector<CKrTracker*>* trackers, const OdGePlane* plane) override;
  int GetFileName(bool& useDialog, const CKrString& prompt, const CKrString& defaultName, _FileNameRetVal* retVal,
                  CKrString* result, int parentWindow, _FileNameType type, const CKrString& caption,
                  const CKrString& defaultExtension, const CKrString& filter, const CKrString& initialFolder,
                  int* filterIndex, CKrString* extra, _FileNameFlags flags, OdCodePageId** codePage) override;
  int GetFileNames(bool& useDialog, const CKrString& prompt, const CKrString& defaultName, _FileNameRetVal* retVal,
                   std::vector<CKrString>* results, int parentWindow, _FileNameType type, const CKrString& caption,
                   const CKrString& defaultExtension, const CKrString& filter, const CKrString& initialFolder,
                   int* filterIndex, CKrString* extra, _FileNameFlags flags, OdCodePageId** codePage) override;
  int MessageBox(bool useDialog, const CKrString& text, const CKrString& caption, unsigned int flags) override;
  void Initget(int flags) override;
  void Initget(int flags, const std::vector<CKrString>& globalKeywords,
               const std::vector<CKrString>& localKeywords) override;
  void Initget(int flags, const CKrKeywordArray& keywords) override;
  void SetIsPrintSelectResults(bool print) override { m_printSelectResults = print; }
  CKrUnitsFormatter* GetUnitsFormatter() override;
  void SetPromptExplanation(const CKrString& text) override { m_promptExplanation = text; }
  CKrString GetPrompt(const CKrString& prompt) override;
  CKrString GetPrompt(const CKrString& prompt, const CKrString& extra) override;
  CKrString GetPromptPoint(const CKrString& prompt, const OdGePoint2d* defaultPoint) override;
  CKrString GetPromptPoint(const CKrString& prompt, const OdGePoint3d* defaultPoint) override;
  CKrString GetPromptString(const CKrString& prompt, const CKrString* defaultText) override;
  CKrString GetPromptString(const CKrString& prompt, const CKrString* defaultText, const CKrString& extra) override;
  CKrString GetPromptReal(const CKrString& prompt, const double* defaultValue) override;
  CKrString GetPromptDist(const CKrString& prompt, const double* defaultValue) override;
  CKrString GetPromptAngle(const CKrString& prompt, const double* defaultAngle, bool flag) override;
  CKrString GetPromptInt(const CKrString& prompt, const int* defaultValue) override;
  CKrString GetPromptInt(const CKrString& prompt, const int* defaultValue, const CKrString& extra) override;
  CKrString GetPromptKeyword(const CKrString* defaultKeyword, const CKrString* prompt) override;
  CKrString GetPromptKeyword(const CKrString& question, const CKrString* defaultKeyword) override;
  int MessageLoop_Obsolete(bool pressPicks, bool ignoreWhiteSpace, CKrTracker* tracker, OdResBufPtr& answer,
                           std::vector<CKrTracker*>* trackers) override;
  OdArray<OdDbObjectId> GetPreviousSelectionSet() const override { return m_previousSelectionSet; }
  void SetPreviousSelectionSet(const OdArray<OdDbObjectId>& ids) override;
  int GetZoomScale(double* scale, const CKrString& text, CKrView* view) override;
  CKrSelectionSet* GetKrCurrentSelectionSet() override;
  bool IsPending() override;
  int InitgetFlags() override;
  CKrString GetActivePrompt() override { return m_currentPrompt; }
  std::vector<CKrString> GetActiveGlobalKeywords(std::vector<CKrString>& abbreviations) override;
  std::vector<CKrString> GetActiveLocalKeywords(std::vector<CKrString>& abbreviations) override;
  CKrUnitsFormatter* formatter() override { return GetUnitsFormatter(); }
  int GetNoteEditor(OdSmartPtr<OdDbEntity>& note, int a, int b, const CKrString& prompt,
                    std::vector<CKrTracker*>* trackers, const OdGePlane* plane, bool flag) override;
  CKrKeywordsResolver* GetKeywordsResolver() override;
  int MessageLoopEx(bool pressPicks, bool releasePicks, bool unused, CKrNoteEditorTracker* tracker,
                    OdResBufPtr& result, std::vector<CKrTracker*>* trackers) override;
  int MessageLoop(bool pressPicks, bool releasePicks, bool ignoreWhiteSpace, CKrTracker* tracker,
                  OdResBufPtr& answer, std::vector<CKrTracker*>* trackers, bool noContinuousToken) override;
  int GetInputContextCount() override { return static_cast<int>(m_contexts.size()); }
  CKrUserIOContext* GetCurrentIOContext() override;
  const CKrUserIOContext* GetCurrentIOContext() const override;
  CKrInputContext* GetCurrentInputContext() override { return GetCurrentIOContext(); }
  const CKrInputContext* GetCurrentInputContext() const override { return GetCurrentIOContext(); }
  CKrExecutionContext* GetLastExecutionContext() override;
  CKrExpressionParser* GetParameterParser() override;
  OdEdUserIO* GetKitUserIO() override;
  // The manager's points, every context's resources and the hit test's view
  // go; the contexts stay on the stack.
  void FinalRelease() override;

  // The kit's prompt rows, for the document's command context.
  std::unique_ptr<CKrKitUserIO> m_pKitUserIO;

private:
  // A prompt with a default's value text, or the empty text for a result other than kKrResultNormal.
  CKrString withDefault(int result, const CKrString& value, const CKrString& prompt, const char* label = "Options:");
  // The answer of a pass that gave no value yet (null or 5000).
  static bool hasNoValue(const OdResBufPtr& answer);
  std::vector<CKrInputContextReactor*> reactorsCopy() const { return GetInputContextReactors(); }
  bool parserSuppressesOutput();
  void writePointError(const CKrString& errorText, bool toDynamicInput);
  // A typed point read by the drawing's formatter, relative input from LASTPOINT.
  bool readPoint(const CKrString& text, OdGePoint3d& point);
  // A world point in the current user coordinate system.
  OdGePoint3d toUser(const OdGePoint3d& point);

  struct TEMP_TRACKERS
  {
    std::vector<CKrTracker*>* trackers;
    CKrTracker* tracker;
  };

  std::unique_ptr<CKrKeywordsResolver> m_pKeywordsResolver;
  std::unique_ptr<CKrSelectionSetImplPrivate> m_pMainSelectionSet;
  std::unique_ptr<CKrMainTracker> m_pMainTracker;
  std::unique_ptr<CKrOsnapMarker> m_pOsnapMarker;
  CKrString m_userInput;
  bool m_answerFromParser = false;
  CKrString m_currentPrompt;
  CKrDocument* m_pOwner;
  OdArray<OdDbObjectId> m_previousSelectionSet;
  std::vector<CKrUserIOContext*> m_contexts;
  std::vector<TEMP_TRACKERS> m_trackerStack;
  CKrString m_promptExplanation;
  bool m_printSelectResults = true;
  // The last movement an event read reported, kept from one read to the next.
  OdGePoint3d m_grReadLastPoint;
};

// Every document made from now on owns a user-input object of this class.
void KrInstallUserInput();
