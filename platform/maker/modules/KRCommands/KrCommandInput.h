// What the drawing commands share: their prompt interface with Enter and the
// keywords as plain answers, their database and document, prompt texts and
// the current space.
#pragma once

#include <kit/DbDatabase.h>
#include <kit/EdCommandContext.h>
#include <kit/EdUserIO.h>

#include <kernel/KrPromptReplies.h>

#include <QString>
#include <QStringList>

class CKrDocument;
class CKrEdInputTracker;
class CKrString;
class CKrUserIO;
class OdDbEntity;

// How a prompt ended: with a value, with one of its keywords or with Enter.
using CKrAnswer = CKrPromptReplies::Reply;

// A prompt's keywords: the words the user sees (translated) and the
// language-independent ones, in the same order.
struct CKrKeywords
{
  QStringList local;
  QStringList global;

  CKrKeywords() = default;
  CKrKeywords(const QString& localWords, const QString& globalWords);
  bool isEmpty() const { return global.isEmpty(); }
  // The kit's keyword text: "Local words _Global words".
  OdString kitText() const;
  // " or [A/B]" for the prompt text; empty without keywords.
  QString options() const;
  // The keyword that a typed text names: the whole word or the start of only
  // one word, in either language, case ignored; -1 for none.
  int match(const QString& text) const;
};

// The prompts of one command. Cancel passes on as OdEdCancel and failures as
// OdError; Enter on a prompt without default and the keywords come back as
// answers.
class CKrCommandInput
{
public:
  // Raises OdError(eNotApplicable) when the command has no prompt interface.
  explicit CKrCommandInput(OdEdCommandContext* context);
  explicit CKrCommandInput(OdDbUserIO* io);

  OdDbUserIO* io() const { return m_io; }

  // "\n" + text + keyword options + " <default>" + ": ".
  static OdString prompt(const QString& text, const CKrKeywords& keywords = CKrKeywords(),
                         const QString& defaultText = QString());
  // The same prompt as rich text for the host's prompts, which take markup:
  // every part escaped, so that a "<exit>" in the text shows as written.
  static CKrString hostPrompt(const QString& text, const CKrKeywords& keywords = CKrKeywords(),
                              const QString& defaultText = QString());

  CKrAnswer point(const QString& text, const CKrKeywords& keywords, OdGePoint3d& result,
                  const OdGePoint3d* base = nullptr, const OdGePoint3d* defaultPoint = nullptr);
  // The same with the prompt and the kit's keyword text made already.
  CKrAnswer point(const OdString& promptText, const OdString& kitKeywords, OdGePoint3d& result,
                  const OdGePoint3d* base = nullptr, const OdGePoint3d* defaultPoint = nullptr);
  // The opposite corner of a rectangle from the base corner, its rubber frame drawn.
  CKrAnswer corner(const QString& text, const CKrKeywords& keywords, OdGePoint3d& result, const OdGePoint3d& base);
  CKrAnswer distance(const QString& text, const CKrKeywords& keywords, double defaultValue, bool showDefault,
                     double& result, const OdGePoint3d* base = nullptr);
  // An angle in radians, typed in the drawing's angle units or shown by a
  // point from the base point.
  CKrAnswer angle(const QString& text, const CKrKeywords& keywords, double defaultValue, bool showDefault,
                  double& result, const OdGePoint3d* base = nullptr);
  CKrAnswer integer(const QString& text, const CKrKeywords& keywords, int defaultValue, int& result);
  // A text that names a keyword is that keyword. The shown default appears
  // in the prompt; Enter gives the default text.
  CKrAnswer string(const QString& text, const CKrKeywords& keywords, const QString& defaultText, QString& result,
                   const QString& shownDefault = QString());
  // A text in which spaces are part of the answer (only Enter ends it);
  // keywords are not matched. Enter or an empty answer gives the default,
  // an empty default gives Enter.
  CKrAnswer text(const QString& text, const QString& defaultText, QString& result);
  // The keyword's index, or Enter (the default when one is given).
  CKrAnswer keyword(const QString& text, const CKrKeywords& keywords, int defaultIndex = -1);

  // Written to the command line as it stands.
  void write(const QString& text) const;

private:
  template <class Ask>
  CKrAnswer ask(Ask&& ask);

  OdDbUserIO* m_io = nullptr;
  // The same rows with Enter and keywords as replies, when the interface has them.
  CKrPromptReplies* m_replies = nullptr;
};

// The document the command runs in, or null.
CKrDocument* KrCommandDocumentOf(OdEdCommandContext* context);
// The command's database; raises OdError(eNoDatabase) without one.
OdDbDatabase* KrCommandDatabaseOf(OdEdCommandContext* context);
// The host's prompt interface of the command's document; raises
// OdError(eNotApplicable) without one.
CKrUserIO* KrCommandHostIO(OdEdCommandContext* context);
// The kit prompt interface of the command (its context's, else its
// document's), or null.
OdDbUserIO* KrCommandUserIO(OdEdCommandContext* context);
// Gives the entity the database's current properties and appends it to the
// current space (the current layout's block, else model space).
OdDbObjectId KrAppendToCurrentSpace(OdDbDatabase* database, OdDbEntity* entity);
// The text written on a line of its own.
void KrWriteLine(CKrCommandInput& input, const QString& text);
// A length as the prompts show it.
QString KrFormatReal(double value);
// A point at the host's prompt with the tracker drawing while it waits (and
// a rubber line from the base point when one is given): a value, a keyword
// by either of its names, or Enter. Cancel passes on as OdEdCancel; raises
// OdError(eNotApplicable) without the document's prompts.
CKrAnswer KrTrackedPoint(OdEdCommandContext* context, const QString& text, const CKrKeywords& keywords,
                         CKrEdInputTracker* tracker, OdGePoint3d& result, const OdGePoint3d* base = nullptr);
// The profile's template folder; empty without one.
QString KrTemplateFolder();
// A template by its name: the file itself, else in the profile's template
// folder, else where the hub finds it; empty when it is nowhere.
QString KrTemplatePath(const QString& name);
// Whether FILEDIA is 0 or a script runs in the document: questions are then typed, never dialogs.
bool KrTypedQuestions(OdEdCommandContext* context, CKrDocument* document);
