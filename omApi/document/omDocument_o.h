// The document wrapper: one per host document (or per drawing database held
// on its own), parent of every wrapper of the drawing's objects. Its lookup
// finds an object's wrapper through the object's reactor, and makes it when
// there is none.
#pragma once

#include "omDocument_u.h"

#include "base/omWrapperHome.h"
#include "object/omWrapperLookup.h"

#include <kernel/KrString.h>

#include <kit/DbDatabase.h>
#include <kit/DbObjectId.h>
#include <kit/GePoint3d.h>

#include <memory>

class CKrDocument;
class CKrFileData;
class omDatabaseReactor;
class omLispManager;
class omModel_o;

class omDocument_o : public omDocument_u, public omWrapperHome
{
public:
  // host may be null: then the wrapper works on database alone.
  explicit omDocument_o(CKrDocument* host, OdDbDatabase* database = nullptr);
  ~omDocument_o() override;

  omObject* homeObject() override { return this; }
  CKrDocument* GetKRDocument() const override { return m_host; }
  OdDbDatabase* GetKrDatabase() const override;
  bool IsLayerLocked(const OdString& layer) const override;
  // An unnamed kit record for an empty name, else one labelled with the name.
  void StartUndoRecord(const CKrString& name) override;
  omDocumentEvents* GetEvents() const { return m_events; }
  // The add-in LISP functions registered in the host document.
  omLispManager* GetLispManager() const { return m_functions.get(); }
  // The host document goes: the reactor and the functions let go of it and
  // the wrapper answers 0 from now on.
  void ForgetHost();
  // Saves the host drawing under its own name; false for a drawing never
  // saved (unless untitled: then into the default drawing folder), without
  // a host, or when the write fails.
  bool Save(bool untitled = false);
  // Save with the untitled save: a drawing never saved goes to the default
  // drawing folder (the application's exit saves so).
  int Save(omDocumentSaveError_e* result, bool untitled);
  // Whether a reference is being edited in place (REFEDITNAME is set): the
  // saves of add-ins try nothing then.
  static bool editingReferenceInPlace();
  bool untitledTarget(CKrFileData* copy);
  void AttachReactor();
  void DetachReactor();

  // The lookup of wrappers by object, with a document wrapper as the parent.
  template <class T>
  static T* getOmObject(const OdDbObjectId& id, omDocument_o* document)
  {
    return omWrapperLookup::getOmObject<T>(id, document);
  }
  template <class T, class Kit>
  static T* getOmObject(const OdSmartPtr<Kit>& object, omDocument_o* document)
  {
    return omWrapperLookup::getOmObject<T>(object, document);
  }

  // The type dispatch (omWrapperDispatch.cpp).
  omObject* WrapperOf(const OdDbObjectId& id, omObjectType_e* type) override;

  int IsSame(omDocument* other) override;
  int RegisterEvents(omDocumentEvents* events) override;
  int UnRegisterEvents(omDocumentEvents* events) override;
  int GetPathName(QString* out) override;
  int GetModel(omModel** out) override;
  int SaveAs(const QString& path, omDocumentSaveAsOption_e option, omDocumentSaveError_e* result) override;
  int SaveAs2(const QString& path, omDocumentSaveAsOption_e option, bool overwrite,
              omDocumentSaveError_e* result) override;
  int GetObjectByHandle(const QString& handle, omObjectType_e* type, omObject** out) override;
  int GetHandleFromObject(omObject* object, QString* out) override;
  int CreateLispFunction(const QString& identifier, const QString& name, omCreateCommandError_e* error,
                         omLispFunction** function) override;
  int RemoveLispFunction(const QString& name) override;
  // The exporter and the drawing properties, made on first request and kept
  // as children (omDocumentExports.cpp).
  int GetDocumentExporter(omDocumentExporter** out) override;
  int GetDrawingProperties(omDrawingProperties** out) override;

  // Commands started while this is set record no undo of their own (an
  // add-in runs them as part of its own step).
  bool IsNoUndoForCommands() const { return m_noUndoForCommands; }
  void EnableNoUndoForCommand(bool enable) override { m_noUndoForCommands = enable; }
  void SelectParts(const OdDbObjectIdArray& parts) override;
  int IsDirty(bool* out) override;
  int Save(omDocumentSaveError_e* result) override;
  int IsReadOnly(bool* out) override;
  int IsActive(bool* out) override;
  int Activate() override;
  int GetBaseAngle(double* angle, bool* clockwise) override;
  int SetBaseAngle(double angle, bool clockwise) override;
  int GetLengthUnitExpression(omLengthType_e* type, omUnitPrecision_e* precision) override;
  int SetLengthUnitExpression(omLengthType_e type, omUnitPrecision_e precision) override;
  int GetAngleUnitExpression(omAngleType_e* type, omUnitPrecision_e* precision) override;
  int SetAngleUnitExpression(omAngleType_e type, omUnitPrecision_e precision) override;
  int get_ScaleUnit(omScaleUnit_e* unit) override;
  int put_ScaleUnit(omScaleUnit_e unit) override;
  int get_DimensionScale(double* scale) override;
  int put_DimensionScale(double scale) override;
  int Rebuild(omRebuildType_e type) override;
  int Pan(double x, double y) override;
  // Evaluates LISP in the drawing: at once while a command runs, else inside
  // the hidden LISP command.
  int InvokeLisp(const QString& expression, omLispParameter** out) override;
  int InvokeLispExecute(const QString& expression, omLispParameter** out);

  // Command options (omDocumentOptions.cpp): the eight getters and setters.
  int GetCommandOptionInt8(omCommandOptionInt8_e option, long* value, omGetCommandOptionResult_e* result) override;
  int GetCommandOptionInt16(omCommandOptionInt16_e option, long* value, omGetCommandOptionResult_e* result) override;
  int GetCommandOptionInt32(omCommandOptionInt32_e option, long* value, omGetCommandOptionResult_e* result) override;
  int GetCommandOptionDouble(omCommandOptionDouble_e option, double* value,
                             omGetCommandOptionResult_e* result) override;
  int GetCommandOptionBool(omCommandOptionBool_e option, bool* value, omGetCommandOptionResult_e* result) override;
  int GetCommandOptionString(omCommandOptionString_e option, QString* value,
                             omGetCommandOptionResult_e* result) override;
  int GetCommandOptionPoint2D(omCommandOptionPoint2d_e option, double* x, double* y,
                              omGetCommandOptionResult_e* result) override;
  int GetCommandOptionPoint3D(omCommandOptionPoint3d_e option, double* x, double* y, double* z,
                              omGetCommandOptionResult_e* result) override;
  int SetCommandOptionInt8(omCommandOptionInt8_e option, long value, omSetCommandOptionResult_e* result) override;
  int SetCommandOptionInt16(omCommandOptionInt16_e option, long value, omSetCommandOptionResult_e* result) override;
  int SetCommandOptionInt32(omCommandOptionInt32_e option, long value, omSetCommandOptionResult_e* result) override;
  int SetCommandOptionDouble(omCommandOptionDouble_e option, double value,
                             omSetCommandOptionResult_e* result) override;
  int SetCommandOptionBool(omCommandOptionBool_e option, bool value, omSetCommandOptionResult_e* result) override;
  int SetCommandOptionString(omCommandOptionString_e option, const QString& value,
                             omSetCommandOptionResult_e* result) override;
  int SetCommandOptionPoint2D(omCommandOptionPoint2d_e option, double x, double y,
                              omSetCommandOptionResult_e* result) override;
  int SetCommandOptionPoint3D(omCommandOptionPoint3d_e option, double x, double y, double z,
                              omSetCommandOptionResult_e* result) override;
  // Drawing-wide operations (omDocumentDrawing.cpp).
  int GetRegisteredApplications(QList<QString*>* list) override;
  int GetNamedObjectsDictionary(omDictionary** out) override;
  int HasBlockDefinition(const QString& name, bool* out) override;
  int HasSheet(const QString& name, bool* out) override;
  int ErrorCheck(bool fix, long* entities, long* errors, long* fixes, QList<QString*>* messages) override;
  // Purges what nothing uses: the categories of the mask's bits (0: all).
  int Clean(long mask, bool repeat) override;
  // A block from the entities of the list (omDocumentBlocks.cpp).
  int CreateBlockDefinition(const QString& name, const QString& description, double x, double y, double z,
                            const QList<long>& types, const QList<omObject*>& objects,
                            omBlockDefinitionEntities_e mode, omBlockDefinition** out) override;
  // Block definitions and sheets (omDocumentSheets.cpp).
  int GetBlockDefinitions(QList<omBlockDefinition*>* list) override;
  int GetBlockDefinition(const QString& name, omBlockDefinition** out) override;
  int GetSheets(QList<omSheet*>* list) override;
  int GetSheets2(QList<omSheet*>* list) override;
  int GetSheet(const QString& name, omSheet** out) override;
  int CreateSheet(const QString& name, omSheet** out) override;
  int CreateSheetByTemplate(const QString& name, const QString& templateFile, const QString& templateSheet,
                            omSheet** out) override;
  int CopySheet(const QString& newName, const QString& sourceName, omSheet** out) override;
  int RemoveSheet(const QString& name) override;
  // Groups, external references and highlight sets (omDocumentGroups.cpp).
  int GetExternalReferences(QList<omExternalReference*>* list) override;
  int CreateGroup(const QString& name, bool anonymous, const QString& description, const QList<omObject*>& objects,
                  omGroup** out) override;
  int GetGroups(QList<omGroup*>* list) override;
  int GetGroup(const QString& name, omGroup** out) override;
  int CreateHighlightSet(const QList<omObject*>& objects, omHighlightSet** out) override;
  // The managers, made on first request, and the window (omDocumentManagers.cpp).
  int GetLayerManager(omLayerManager** out) override;
  int GetTextStyleManager(omTextStyleManager** out) override;
  int GetDimensionStyleManager(omDimensionStyleManager** out) override;
  int GetRichLineStyleManager(omRichLineStyleManager** out) override;
  int GetTableStyleManager(omTableStyleManager** out) override;
  int GetLineStyleManager(omLineStyleManager** out) override;
  int GetShapeManager(omShapeManager** out) override;
  int GetCustomCoordinateSystemManager(omCustomCoordinateSystemManager** out) override;
  int GetViewManager(omViewManager** out) override;
  int GetSelectionManager(omSelectionManager** out) override;
  int GetWindow(omOMWindow** out) override;
  // One variable of the drawing set by name from a value of its own type:
  // the results of the option setters (1 set, 2 no such variable, 3
  // read-only or a list, 4 refused or read back different).
  static int SetVariable(const OdString& name, OdDbDatabase* database, OdResBuf* value);
  struct OptionValue
  {
    long number = 0;
    double real = 0.0;
    bool flag = false;
    QString text;
    OdGePoint3d point;
  };

private:
  // An instance replacing the entities (mode 1) goes to their space.
  OdDbObjectId makeBlock(int mode, const QString& name, const QString& description, const OdDbObjectIdArray& ids,
                         const OdGePoint3d& base, const OdDbObjectId& space);
  // The host redraws the layout tabs of its document, when there is one.
  void updateLayoutTabs();
  int getOption(int kind, int option, OptionValue* out);
  int setOption(int kind, int option, const OptionValue& given);
  template <class T, class Out>
  int getSingle(int kind, int option, Out* value, omGetCommandOptionResult_e* result, T OptionValue::*field);
  bool writeDrawing(const QString& path, int fileType, int version);

  CKrDocument* m_host = nullptr;
  OdDbDatabasePtr m_database;
  omDatabaseReactor* m_reactor = nullptr;
  omDocumentEvents* m_events = nullptr;
  std::unique_ptr<omLispManager> m_functions;
  bool m_noUndoForCommands = false;
  enum Manager
  {
    kLayers,
    kTextStyles,
    kDimensionStyles,
    kRichLineStyles,
    kTableStyles,
    kLineStyles,
    kShapes,
    kCoordinateSystems,
    kViews,
    kSelection,
    kManagerCount
  };
  // Children of the document, made on first request.
  omObject* m_managers[kManagerCount] = {};
};
