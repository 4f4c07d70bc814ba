// The application's one command message: prints lines on the command line
// of the active drawing and asks its user for values, keywords, points,
// selections and block placements on the add-ins' behalf.
#pragma once

#include "omCommandMessage_u.h"

#include "omPrompt.h"

#include <kernel/KrString.h>
#include <kit/SmartPtr.h>

#include <QList>

class CKrDocument;
class CKrUserIO;
class CKrDatabase;
class omSelectionManager_o;
class omTracker_o;
class OdResBuf;

class omCommandMessage_o : public omCommandMessage_u
{
public:
  // Registers the hidden command "omPromptFor" and a running number.
  omCommandMessage_o();
  ~omCommandMessage_o() override;

  int IsSame(omCommandMessage* other) override;
  // 0 when no drawing is open.
  int PrintLine(const QString& text) override;
  int GetLastError(omRunCommandError_e* error) override;
  int GetLastUserInput(QString* text) override;
  int AddTracker(omTracker* tracker) override;
  int RemoveTracker(omTracker* tracker) override;
  int get_PromptExplanation(QString* text) override;
  int put_PromptExplanation(const QString& text) override;

  int PromptForInteger(const QString& prompt, long fallback, long* value, bool* ok) override;
  int PromptForDouble(const QString& prompt, double fallback, double* value, bool* ok) override;
  int PromptForDistance(const QString& prompt, double fallback, double* value, bool* ok) override;
  int PromptForAngle(const QString& prompt, double fallback, double* value, bool* ok) override;
  int PromptForOrientation(const QString& prompt, double fallback, double* value, bool* ok) override;
  int PromptForFileName(const QString& prompt, QString* value, bool* ok) override;
  int PromptForString(bool spaces, const QString& prompt, const QString& fallback, QString* value,
                      bool* ok) override;
  int PromptForPoint(const QString& prompt, double* x, double* y, double* z, bool* ok) override;
  int PromptForPoint2(const QString& prompt, bool hasBase, double bx, double by, double bz, double* x, double* y,
                      double* z, omMathPlane* plane, bool* ok) override;
  int PromptForBool(const QString& prompt, const QString& yes, const QString& no, bool fallback, bool* value,
                    bool* ok) override;
  int PromptForKeyword(const QString& prompt, const QList<QString*>& keywords, const QString& fallback,
                       QString* keyword, bool* ok) override;
  int PromptForSelection(bool single, const QString& prompt, const QString& rejection, bool* ok) override;
  int PromptForBlockInsertion(const QString& block, bool scaleFlag, double sx, double sy, double sz,
                              bool rotationFlag, double rotation, double* x, double* y, double* z, double* outSx,
                              double* outSy, double* outSz, double* outRotation, omPromptResultType_e* type) override;

  int PromptForIntegerOrKeyword(const QString& prompt, const QString& rejection, const QList<QString*>& globals,
                                const QList<QString*>& locals, long flags, long fallback, QString* keyword,
                                long* value, omPromptResultType_e* type) override;
  int PromptForDoubleOrKeyword(const QString& prompt, const QString& rejection, const QList<QString*>& globals,
                               const QList<QString*>& locals, long flags, double fallback, QString* keyword,
                               double* value, omPromptResultType_e* type) override;
  int PromptForDistanceOrKeyword(const QString& prompt, const QString& rejection, const QList<QString*>& globals,
                                 const QList<QString*>& locals, long flags, double fallback, QString* keyword,
                                 double* value, omPromptResultType_e* type) override;
  int PromptForAngleOrKeyword(const QString& prompt, const QString& rejection, const QList<QString*>& globals,
                              const QList<QString*>& locals, long flags, double fallback, QString* keyword,
                              double* value, omPromptResultType_e* type) override;
  int PromptForOrientationOrKeyword(const QString& prompt, const QString& rejection, const QList<QString*>& globals,
                                    const QList<QString*>& locals, long flags, double fallback, QString* keyword,
                                    double* value, omPromptResultType_e* type) override;
  int PromptForDistanceOrKeyword2(const QString& prompt, const QString& rejection, const QList<QString*>& globals,
                                  const QList<QString*>& locals, long flags, bool line, double fallback,
                                  omMathPoint* base, QString* keyword, double* value,
                                  omPromptResultType_e* type) override;
  int PromptForAngleOrKeyword2(const QString& prompt, const QString& rejection, const QList<QString*>& globals,
                               const QList<QString*>& locals, long flags, bool line, double fallback,
                               omMathPoint* base, QString* keyword, double* value, omPromptResultType_e* type) override;
  int PromptForOrientationOrKeyword2(const QString& prompt, const QString& rejection, const QList<QString*>& globals,
                                     const QList<QString*>& locals, long flags, bool line, double fallback,
                                     omMathPoint* base, QString* keyword, double* value,
                                     omPromptResultType_e* type) override;
  int PromptForFileNameOrKeyword(const QString& prompt, const QString& rejection, const QList<QString*>& globals,
                                 const QList<QString*>& locals, long flags, const QString& fallback, QString* keyword,
                                 QString* value, omPromptResultType_e* type) override;
  int PromptForStringOrKeyword(bool spaces, const QString& prompt, const QString& rejection,
                               const QList<QString*>& globals, const QList<QString*>& locals, long flags,
                               const QString& fallback, QString* keyword, QString* value,
                               omPromptResultType_e* type) override;
  int PromptForBoolOrKeyword(const QString& prompt, const QString& rejection, const QList<QString*>& globals,
                             const QList<QString*>& locals, long flags, const QString& yes, const QString& no,
                             bool fallback, QString* keyword, bool* value, omPromptResultType_e* type) override;
  int PromptForPointOrKeyword(const QString& prompt, const QString& rejection, const QList<QString*>& globals,
                              const QList<QString*>& locals, long flags, bool useBase, omMathPoint* initial,
                              omMathPoint* base, QString* keyword, omMathPoint** point, omMathPlane* plane,
                              omPromptResultType_e* type) override;
  int PromptForSelectionOrKeyword(bool single, const QString& prompt, const QString& rejection,
                                  const QList<QString*>& globals, const QList<QString*>& locals, long flags,
                                  QString* keyword, omPromptResultType_e* type) override;
  int PromptForKeyword2(const QString& prompt, const QString& second, const QList<QString*>& globals,
                        const QList<QString*>& locals, long flags, const QString& fallback, QString* keyword,
                        omPromptResultType_e* type) override;

  const QList<omTracker_o*>& trackers() const { return m_trackers; }
  // The hidden command's name; empty when none could be registered.
  const QString& commandName() const { return m_commandName; }

  static CKrUserIO* GetOmKrUserIO();
  static CKrDocument* GetOmKrDocument();
  static CKrDatabase* GetOmKrDatabase();
  static omSelectionManager_o* GetSelectionManager();
  // The active manager's filter chain, null without one.
  static OdSmartPtr<OdResBuf> GetSelManFilterResBuf();
  // Makes the prompt current, runs it and clears it again.
  int ExecutePrompt(omPrompt& prompt);
  void UpdateLastError(int code);
  bool ValidateKeywords(const QList<QString*>& globals, const QList<QString*>& locals, bool allowEmpty);

private:
  int PromptForPointCommon(const QString& prompt, const OdGePoint3d* base, bool line, double* x, double* y,
                           double* z, omMathPlane* plane, bool* ok);
  template <class Kind, class T, class Out>
  int DoPromptForValue(const QString& prompt, const T& fallback, Out* value, bool* ok);
  template <class Kind, class T, class Out>
  int DoPromptForValueOrKeyword(const QString& prompt, const QString& rejection, const QList<QString*>& globals,
                                const QList<QString*>& locals, long flags, bool line, const T& fallback,
                                omMathPoint* base, QString* keyword, Out* value, omPromptResultType_e* type);
  template <class Kind>
  int runSelection(Kind& prompt, bool single);

  omRunCommandError_e m_lastError = static_cast<omRunCommandError_e>(0);
  QList<omKeyword> m_keywords;
  omPromptFakeCommand* m_command = nullptr;
  OdSmartPtr<omPromptFakeCommand> m_commandHolder;
  QString m_commandName;
  QList<omTracker_o*> m_trackers;
  QString m_explanation;
};
