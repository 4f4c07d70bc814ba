// The action recorder of a document: while it records it listens to the
// prompts, the command stack, the drawing and the document manager and files
// what the user does as a tree of records; it also carries the document's
// playback state.
#pragma once

#include "actionrecorder/KrActionRecordsImpl.h"
#include "actionrecorder/KrActionRecorderTracker.h"

#include <kernel/KrActionRecorder.h>
#include <kernel/KrInputContextReactor.h>
#include <kernel/KrReactors.h>
#include <kernel/KrResultCodes.h>

#include <vector>

class CKrActionRecorderImpl;
class CKrInputPointManager;

// The recorder's listeners of the kit's editor and of the drawing; each
// hands its notices to the recorder.
class CKrRecorderEditorListener : public CKrEditorReactor
{
public:
  explicit CKrRecorderEditorListener(CKrActionRecorderImpl* recorder) : m_recorder(recorder) {}
  void addRef() override {}
  void release() override {}
  void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;
  void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;
  void commandCancelled(OdEdCommand* command, OdEdCommandContext* context) override;
  void commandFailed(OdEdCommand* command, OdEdCommandContext* context) override;
  void sysVarChanged(OdDbDatabase* database, const OdString& name) override;
  void modelessOperationWillStart(const OdString& operation) override;
  void modelessOperationEnded(const OdString& operation) override;

private:
  CKrActionRecorderImpl* m_recorder;
};

class CKrRecorderDatabaseListener : public CKrDatabaseReactor
{
public:
  explicit CKrRecorderDatabaseListener(CKrActionRecorderImpl* recorder) : m_recorder(recorder) {}
  void addRef() override {}
  void release() override {}
  void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;
  void headerSysVarChanged(const OdDbDatabase* database, const OdString& name) override;

private:
  CKrActionRecorderImpl* m_recorder;
};

class CKrRecorderDocumentListener : public CKrDocumentManagerReactor
{
public:
  explicit CKrRecorderDocumentListener(CKrActionRecorderImpl* recorder) : m_recorder(recorder) {}
  void addRef() override {}
  void release() override {}
  void DocumentToBeDeactivated(CKrDocument* document) override;
  void DocumentActivated(CKrDocument* document) override;

private:
  CKrActionRecorderImpl* m_recorder;
};

class CKrActionRecorderImpl : public CKrActionRecorder, public CKrInputContextReactor
{
public:
  explicit CKrActionRecorderImpl(CKrDocument* document = nullptr);
  ~CKrActionRecorderImpl() override;
  CKrActionRecorderImpl(const CKrActionRecorderImpl&) = delete;
  CKrActionRecorderImpl& operator=(const CKrActionRecorderImpl&) = delete;

  void SetDocument(CKrDocument* document) { m_document = document; }
  CKrDocument* GetDocument() const { return m_document; }

  // A start or a stop also drops every record still open or filed, so a
  // recording never begins with what an earlier one left behind.
  void StartRecording(bool detailed, _Type type) override;
  void StopRecording(CKrActionRecordArray& records) override;
  _Type GetType() const override { return m_type; }
  bool IsRecording() const override { return m_recording; }
  bool IsPlaying() const override { return m_playing; }
  bool IsDetailed() const override { return m_detailed; }
  void Pause() override;
  void Resume() override;
  void OnSelection(CKrSelectionSet* set, int method, const OdArray<OdGePoint3d>& points,
                   const OdDbObjectId& id) override;
  void CapturePolylineCreation(bool capture) override { m_polylineCapture = capture; }
  void CaptureSheetCreation(bool capture) override { m_sheetCapture = capture; }
  // These file nothing while no recording runs.
  void OnPropertyChanged(OdDbObject* object, const CKrPropertyDescription* description, const CKrVariant& value,
                         const CKrVariant& tag) override;
  void OnCustomAction(int type, const std::vector<CKrCustomActionData>& data) override;
  void OnLayerControlWillStart(const CKrString& value, const CKrString& keyword) override;
  void OnLayerControlEnded(const CKrString& value, const CKrString& keyword) override;

  void StartPlaying() { m_playing = true; }
  void StopPlaying() { m_playing = false; }
  void AbortPlaying() override;
  void SetPrimaryInteractionResult(int type) override { m_primaryResult = type; }
  void OnGetPointInternal(int status, CKrUserIO* userIO, const OdGePoint3d& point) override;
  // Files a finished record in the open command, else at the top level.
  void AddAction(CKrActionRecord* record);
  CKrUserCommandImpl* GetActiveUserCommand() const;
  CKrUserInteractionImpl* GetActiveUserInteraction() const;
  CKrUserSelectionImpl* GetActiveSelection() const;
  static bool IsAnonymous(const OdDbObject* object);

  // Prompts.
  void BeginGetPoint(CKrUserIO*) override { beginPrompt(CKrUserInteraction::kPoint); }
  void EndGetPoint(int r, CKrUserIO* io, const OdGePoint3d& p) override { endPrompt(r, io, pointValue(p)); }
  void BeginGetAngle(CKrUserIO*) override { beginPrompt(CKrUserInteraction::kAngle); }
  void EndGetAngle(int r, CKrUserIO* io, double v) override { endPrompt(r, io, realValue(5004, v)); }
  void BeginGetDistance(CKrUserIO*) override { beginPrompt(CKrUserInteraction::kDistance); }
  void EndGetDistance(int r, CKrUserIO* io, double v) override { endPrompt(r, io, realValue(5001, v)); }
  void BeginGetOrientation(CKrUserIO*) override { beginPrompt(CKrUserInteraction::kOrientation); }
  void EndGetOrientation(int r, CKrUserIO* io, double v) override { endPrompt(r, io, realValue(5004, v)); }
  void BeginGetCorner(CKrUserIO*) override { beginPrompt(CKrUserInteraction::kCorner); }
  void EndGetCorner(int r, CKrUserIO* io, const OdGePoint3d& p) override { endPrompt(r, io, pointValue(p)); }
  void BeginGetScaleFactor(CKrUserIO*) override { beginPrompt(CKrUserInteraction::kScaleFactor); }
  void EndGetScaleFactor(int r, CKrUserIO* io, double v) override { endPrompt(r, io, realValue(5001, v)); }
  void BeginGetString(CKrUserIO*) override { beginPrompt(CKrUserInteraction::kString); }
  void EndGetString(int r, CKrUserIO* io, const CKrString& t) override { endPrompt(r, io, textValue(5005, t)); }
  void BeginGetKeyword(CKrUserIO*) override { beginPrompt(CKrUserInteraction::kKeyword); }
  void EndGetKeyword(int r, CKrUserIO* io, const CKrString& t) override { endPrompt(r, io, textValue(kKrResultKeyword, t)); }
  void BeginGetInteger(const int*, CKrUserIO*) override { beginPrompt(CKrUserInteraction::kInteger); }
  void EndGetInteger(int r, CKrUserIO* io, int v) override { endPrompt(r, io, intValue(v)); }
  void BeginGetColor(const int*, CKrUserIO*) override { beginPrompt(CKrUserInteraction::kColor); }
  void EndGetColor(int r, CKrUserIO* io, int v) override { endPrompt(r, io, intValue(v)); }
  void BeginGetReal(const double*, CKrUserIO*) override { beginPrompt(CKrUserInteraction::kReal); }
  void EndGetReal(int r, CKrUserIO* io, double v) override { endPrompt(r, io, realValue(5001, v)); }
  void BeginEntsel(CKrUserIO* io) override { beginSelection(CKrUserSelection::kEntsel, io); }
  void EndEntsel(int, CKrUserIO*, const OdDbObjectId& id) override;
  void BeginNentsel(CKrUserIO* io) override { beginSelection(CKrUserSelection::kNentsel, io); }
  void EndNentsel(int, CKrUserIO*, const OdDbObjectIdArray& path, const OdGePoint3d&) override;
  void BeginSSGet(CKrUserIO* io) override { beginSelection(CKrUserSelection::kSSGet, io); }
  void EndSSGet(int, CKrUserIO*, const OdDbObjectIdArray& ids) override { endSelection(ids); }

  // Commands, variables, objects and documents, from the listeners.
  void commandWillStart(OdEdCommand* command, OdEdCommandContext* context);
  void commandEnded(OdEdCommand* command);
  void commandFailed(OdEdCommand* command);
  void sysVarChanged(OdDbDatabase* database, const OdString& name);
  void headerSysVarChanged(const OdDbDatabase* database, const OdString& name);
  void modelessOperationWillStart(const OdString& operation);
  void modelessOperationEnded(const OdString& operation);
  void objectAppended(const OdDbObject* object);
  void objectOpenedForModify(const OdDbObject* object);
  void objectModified(const OdDbObject* object);
  static bool isRegistrySysvar(const OdString& name);
  // A variable name given as a command, as its record names it.
  static CKrString TrimmedVariableName(const CKrString& text);
  // A toolbar control's variable, replaying command, option keyword and
  // value mode (by whether objects are selected); false for another control.
  bool GetControlProperties(const CKrString& control, CKrString& variable, CKrString& command, CKrString& keyword,
                            CKrUserInteraction::_Mode& mode) const;
  // The value a control set: the variable's, or the first selected object's property.
  OdResBufPtr GetControlOperationResult(const CKrString& variable) const;
  CKrUserInteraction::_Mode GetSysVarInteraction(const CKrString& variable) const;

  // The value a prompt's answer is recorded as.
  struct Answer
  {
    int type;
    OdGePoint3d point;
    double real = 0;
    CKrString text;
    int integer = 0;
  };

private:
  static Answer pointValue(const OdGePoint3d& p) { return Answer{5009, p, 0, CKrString(), 0}; }
  static Answer realValue(int type, double v) { return Answer{type, OdGePoint3d(), v, CKrString(), 0}; }
  static Answer textValue(int type, const CKrString& t) { return Answer{type, OdGePoint3d(), 0, t, 0}; }
  static Answer intValue(int v) { return Answer{5010, OdGePoint3d(), 0, CKrString(), v}; }
  void beginPrompt(CKrUserInteraction::_Mode mode);
  void endPrompt(int result, CKrUserIO* userIO, const Answer& answer);
  // The question after Enter alone on a prompt with a default: true to
  // record an empty answer (the default current at playback).
  bool askValueAtPlayback() const;
  void recordKeywords(CKrUserInteractionImpl* record, CKrUserIO* userIO);
  void beginSelection(CKrUserSelection::Type type, CKrUserIO* userIO);
  void endSelection(const OdDbObjectIdArray& ids);
  void attach(bool withDocuments);
  void detach(bool withDocuments);
  void clearAll();
  OdDbDatabase* database() const;
  CKrInputPointManager* inputPoints() const;
  OdDbObjectIdArray selectedIds() const;
  bool controlOf(const OdString& operation, CKrString& variable, CKrString& command, CKrString& keyword,
                 CKrUserInteraction::_Mode& mode) const;
  void fileVariable(const OdString& name, OdDbDatabase* database);

  bool m_recording = false;
  bool m_playing = false;
  bool m_detailed = true;
  _Type m_type = kNone;
  CKrDocument* m_document;
  CKrActionRecorderTracker m_tracker;
  CKrActionRecordArray m_actions;
  std::vector<OdSmartPtr<CKrUserCommandImpl>> m_commands;
  std::vector<OdSmartPtr<CKrUserInteractionImpl>> m_interactions;
  std::vector<OdSmartPtr<CKrUserSelectionImpl>> m_selections;
  int m_primaryResult = kKrResultNormal;
  bool m_polylineCapture = true;
  bool m_sheetCapture = true;
  bool m_attached = false;
  CKrRecorderEditorListener m_editorListener{this};
  CKrRecorderDatabaseListener m_databaseListener{this};
  CKrRecorderDocumentListener m_documentListener{this};
};

// Plays a property change on the objects of the document's main selection:
// 5100, or -5001 when an object refuses the value.
int KrPlaybackPropertyAction(CKrDocument* document, CKrPropertyChanged* record);
