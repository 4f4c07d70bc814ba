// Small fakes of the hub, documents, settings store, ZPT interface and the
// usage-statistics service for the application-list tests.
#pragma once

#include "KrAPIStub.h"
#include "KrInterfaceStubs.h"
#include "NullKrDatabase.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCIP.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrLISPKernel.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSettings.h>
#include <kernel/KrUI.h>

#include <kit/ResBuf.h>

#include <QString>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Gives UTF-8 text, so that the fakes can log into standard strings which tests compare and print
// directly.
inline std::string narrow(const CKrString& s)
{
  return s.toQString().toStdString();
}

// Groups and keys in memory; names match without regard to case, groups keep
// the order in which they were made.
class FakeSettings : public CKrSettings
{
public:
  // The form in which group paths are compared: lower case, without slashes at either end, so
  // "/Apps/One/" becomes "apps/one". The root becomes an empty string.
  static QString norm(const CKrString& path)
  {
    QString p = path.toQString().toLower();
    while (p.startsWith(QLatin1Char('/')))
      p.remove(0, 1);
    while (p.endsWith(QLatin1Char('/')))
      p.chop(1);
    return p;
  }

  // True only for groups that a Write has made, directly or as a parent. The root is never in the
  // list, so it gives false.
  bool HasGroup(const CKrString& group) override
  {
    const QString g = norm(group);
    return std::any_of(m_groups.begin(), m_groups.end(), [&](const QString& x) { return x == g; });
  }
  bool HasKey(const CKrString& group, const CKrString& key) override { return find(group, key) != nullptr; }
  // Returns direct children only. For "apps", the group "apps/one" leaves "one" and is taken,
  // while "apps/one/two" leaves "one/two" and is dropped for its slash. An empty path lists the
  // top level. Names come back as first written, not in lower case.
  std::vector<CKrString> GetGroups(const CKrString& group) override
  {
    const QString g = norm(group);
    std::vector<CKrString> result;
    for (size_t i = 0; i < m_groups.size(); ++i)
    {
      const QString& x = m_groups[i];
      const QString prefix = g.isEmpty() ? QString() : g + QLatin1Char('/');
      if (x.startsWith(prefix) && x.size() > prefix.size() && !x.mid(prefix.size()).contains(QLatin1Char('/')))
        result.push_back(CKrString(m_groupNames[i].section(QLatin1Char('/'), -1)));
    }
    return result;
  }
  // Keys come in the order of their first write and in the spelling used then.
  std::vector<CKrString> GetKeys(const CKrString& group) override
  {
    std::vector<CKrString> keys;
    for (const Entry& e : m_entries)
      if (e.group == norm(group))
        keys.push_back(CKrString(e.key));
    return keys;
  }
  // Write keeps only text, so an existing key is a string whatever was stored.
  ValueType GetType(const CKrString& group, const CKrString& key) override
  {
    return find(group, key) ? kValueString : kValueNone;
  }
  // A missing key gives a buffer of type kRtNone and not a null pointer, so the caller can look at
  // the type in both cases. The requested type is ignored.
  OdResBufPtr Read(const CKrString& group, const CKrString& key, ValueType) override
  {
    if (const Entry* e = find(group, key))
      return OdResBuf::newRb(OdResBuf::kRtString, OdString(e->value.toStdWString()));
    return OdResBuf::newRb(OdResBuf::kRtNone);
  }
  // The value must not be null and is stored as its string. Writing again to a key, in whatever
  // case, replaces the text in place and keeps the first spelling and position.
  void Write(const CKrString& group, const CKrString& key, OdResBufPtr value) override
  {
    makeGroup(group);
    const QString text = QString::fromStdWString(value->getString().str());
    if (Entry* e = find(group, key))
      e->value = text;
    else
      m_entries.push_back({norm(group), key.toQString(), text});
  }
  void RemoveKey(const CKrString& group, const CKrString& key) override {}
  // Removes the group with everything below it. The slash in the prefix test protects siblings:
  // removing "apps/one" takes "apps/one/two" but leaves "apps/onemore".
  void RemoveGroup(const CKrString& group) override
  {
    const QString g = norm(group);
    auto inside = [&](const QString& x) { return x == g || x.startsWith(g + QLatin1Char('/')); };
    // Runs from the end so that an erase does not shift the entries still to be visited. Both
    // lists lose the same index and stay parallel.
    for (size_t i = m_groups.size(); i-- > 0;)
      if (inside(m_groups[i]))
      {
        m_groups.erase(m_groups.begin() + long(i));
        m_groupNames.erase(m_groupNames.begin() + long(i));
      }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return inside(e.group); }),
                    m_entries.end());
  }
  // Counts keys only; groups without a key still leave the store empty.
  bool IsEmpty() override { return m_entries.empty(); }
  bool HasGroup(CKrString group, CKrString subGroup) override { return HasGroup(group + L"/" + subGroup); }

  // The text under the key, or "<none>".
  std::string text(const CKrString& group, const CKrString& key)
  {
    const Entry* e = find(group, key);
    return e ? e->value.toStdString() : "<none>";
  }

private:
  struct Entry
  {
    QString group;
    QString key;
    QString value;
  };
  // The pointer leads into m_entries and holds only until an entry is added or removed.
  Entry* find(const CKrString& group, const CKrString& key)
  {
    for (Entry& e : m_entries)
      if (e.group == norm(group) && e.key.compare(key.toQString(), Qt::CaseInsensitive) == 0)
        return &e;
    return nullptr;
  }
  // Adds each missing level on the way down: "/Apps/One/Two" makes "Apps", "Apps/One" and
  // "Apps/One/Two". Without the parents, GetGroups could not be followed from the root.
  void makeGroup(const CKrString& group)
  {
    QString name = group.toQString();
    while (name.startsWith(QLatin1Char('/')))
      name.remove(0, 1);
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts)
    {
      path = path.isEmpty() ? part : path + QLatin1Char('/') + part;
      if (!HasGroup(CKrString(path)))
      {
        m_groups.push_back(path.toLower());
        m_groupNames.push_back(path);
      }
    }
  }
  std::vector<Entry> m_entries;
  // Parallel to m_groupNames: the lower-case path for matching here, the path as written at the
  // same index there.
  std::vector<QString> m_groups;
  std::vector<QString> m_groupNames;
};

// The ZPT interface of a document: logs loads, evaluations and notices.
class FakeAPI : public NullAPI
{
public:
  // The file is logged before the preset result is returned, so a load set to fail is listed too.
  int zpt_loadW(const wchar_t* file) override
  {
    m_loads.push_back(narrow(CKrString(file)));
    return m_loadResult;
  }
  // Succeeds without evaluating anything. The result is set to null so that the caller does not
  // read an uninitialised pointer.
  int zpt_invoke_lispW(const wchar_t* expression, zpt_resbufW** result) override
  {
    m_expressions.push_back(narrow(CKrString(expression)));
    if (result)
      *result = nullptr;
    return kKrResultNormal;
  }
  // Only counts, because no buffer is ever handed out that would need freeing.
  int zpt_relrbW(zpt_resbufW*) override
  {
    ++m_released;
    return kKrResultNormal;
  }
  // Shares its list with BeginLISP and EndLISP, so a test can see whether a notice came before,
  // between or after them. The entry is the code, a space and the text, or "<null>".
  int zpti_notify(int code, const wchar_t* text) override
  {
    m_notices.push_back(std::to_string(code) + " " + (text ? narrow(CKrString(text)) : std::string("<null>")));
    return kKrResultNormal;
  }
  CKrDatabase* GetKrDatabase() override { return m_pDatabase; }
  const CKrDatabase* GetKrDatabase() const override { return m_pDatabase; }
  void BeginLISP() override { m_notices.push_back("BeginLISP"); }
  void EndLISP() override { m_notices.push_back("EndLISP"); }

  int m_loadResult = kKrResultNormal;
  // Borrowed from the test, and null until it is set.
  CKrDatabase* m_pDatabase = nullptr;
  int m_released = 0;
  std::vector<std::string> m_loads;
  std::vector<std::string> m_expressions;
  std::vector<std::string> m_notices;
};

// A drawing whose LSPALOAD and file name the test sets.
class FakeDatabase : public NullKrDatabase
{
public:
  OdString getLSPALOAD() const override { return m_lspaload; }
  void StartUndoRecord(const CKrString& name) override { m_undoRecords.push_back(narrow(name)); }
  CKrGsModel* GetKrGsModel() override { return m_pGsModel; }

  OdString m_lspaload;
  CKrGsModel* m_pGsModel = nullptr;
  std::vector<std::string> m_undoRecords;
};

// A stack of borrowed tokens with a log of each push and pop. The two active flags are set by the
// test and do not follow from the stack.
class FakeCommandContext : public CKrCommandContext
{
public:
  void PushToken(CKrCommandToken* token) override
  {
    m_tokens.push_back(token);
    m_log.push_back("push");
  }
  // Needs a token on the stack, as pop_back on an empty vector is undefined.
  void PopToken() override
  {
    m_tokens.pop_back();
    m_log.push_back("pop");
  }
  CKrCommandToken* GetActiveCommandToken() const override { return m_tokens.empty() ? nullptr : m_tokens.back(); }
  int GetCommandStackDepth() const override { return int(m_tokens.size()); }
  bool IsLISPActive() const override { return m_lispActive; }
  bool IsTransparentCommandActive() const override { return m_transparentActive; }
  CKrString GetActiveCommandName() const override { return {}; }

  std::vector<CKrCommandToken*> m_tokens;
  bool m_lispActive = false;
  bool m_transparentActive = false;
  std::vector<std::string> m_log;
};

class FakeLISPKernel : public CKrLISPKernel
{
public:
  // Holds the context by reference, so the context has to outlive the kernel.
  explicit FakeLISPKernel(FakeCommandContext& context) : m_context(context) {}
  // Logged into the context's log, so that the order with the token shows.
  void RunStartup() override
  {
    // A startup run under a token logs "push", "RunStartup depth 1", "pop"; depth 0 would mean
    // that it ran without one.
    m_context.m_log.push_back("RunStartup depth " + std::to_string(m_context.GetCommandStackDepth()));
  }
  FakeCommandContext& m_context;
};

class FakeDocument : public NullDocument
{
public:
  // Reference counting does nothing, so smart pointers never delete a document that the test owns,
  // for example as a local variable.
  void addRef() override {}
  void release() override {}

  CKrAPI* GetKrAPI() override { return m_pAPI; }
  CKrCommandContext* GetKrCommandContext() const override { return m_pContext; }
  CKrLISPKernel* GetLISPProcessor() override { return m_pLISP; }
  QWidget* GetDocumentWindow() override { return m_pWindow; }
  // Sets the pointer held by the base class, which is why this class overrides no getter for the
  // database.
  void SetDatabase(CKrDatabase* database) { m_pKrDatabase = database; }

  // These four are borrowed, and null stands for a document that lacks the part.
  CKrAPI* m_pAPI = nullptr;
  CKrCommandContext* m_pContext = nullptr;
  CKrLISPKernel* m_pLISP = nullptr;
  QWidget* m_pWindow = nullptr;
};

// The active document is set apart from the list and need not be in it. Reactors are only stored,
// so a test calls them itself or checks that they were removed.
class FakeDocumentManager : public NullDocumentManager
{
public:
  CKrDocument* GetActiveDocument() override { return m_pActive; }
  OdUInt16 GetDocumentCount() override { return OdUInt16(m_documents.size()); }
  // An index past the end gives null.
  CKrDocument* GetDocumentByIndex(OdUInt16 index) override
  {
    return index < m_documents.size() ? m_documents[index] : nullptr;
  }
  void AddReactor(CKrDocumentManagerReactor* reactor) override { m_reactors.push_back(reactor); }
  // Removes every entry of this reactor, even if it was added twice; an unknown one changes
  // nothing.
  void RemoveReactor(CKrDocumentManagerReactor* reactor) override
  {
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
  }

  CKrDocument* m_pActive = nullptr;
  std::vector<CKrDocument*> m_documents;
  std::vector<CKrDocumentManagerReactor*> m_reactors;
};

// One command sent through the hub. The document is null when the overload without a document was
// used, and the options are a copy, or defaults if the caller passed none.
struct SentCommand
{
  CKrDocument* document;
  std::string text;
  CKrExpressionParserData options;
};

// The hub: finds files from a table, keeps what is sent to documents.
class FakeHub : public NullSystemServices
{
public:
  // Each search is logged, misses included, with " report" added when the caller wants a message.
  // The name must match the table exactly, case included, and an unknown file gives an empty
  // string.
  CKrString FindFile(const CKrString& name, bool report, const OdRxObject*, int) override
  {
    m_finds.push_back(narrow(name) + (report ? " report" : ""));
    auto it = m_files.find(narrow(name));
    return it == m_files.end() ? CKrString() : CKrString(it->second);
  }
  void WriteLine(const CKrString& text, CKrDocument*) override { m_lines.push_back(narrow(text)); }
  CKrDocumentManager* GetKrDocumentManager() override { return &m_documents; }
  CKrUI* GetKrUI() override { return m_pUI; }
  // Copies the options because the caller's object need not outlive the call. The command is not
  // run, and the returned buffer is null.
  OdResBufPtr SendStringToExecute(const CKrString& text, const CKrExpressionParserData* options) override
  {
    m_sent.push_back({nullptr, narrow(text), options ? *options : CKrExpressionParserData()});
    return {};
  }
  // Flattens the chain into one text: each item gives its type number, a string item also a space
  // and its text, and then a semicolon. A null chain gives an empty text.
  OdResBufPtr SendStringToExecute(CKrDocument* document, const CKrExpressionParserData* options,
                                  OdResBuf* chain) override
  {
    std::string text;
    for (OdResBufPtr rb(chain); !rb.isNull(); rb = rb->next())
      text += std::to_string(rb->restype()) +
              (rb->restype() == OdResBuf::kRtString ? " " + narrow(CKrString(rb->getString())) : std::string()) + ";";
    m_sent.push_back({document, text, options ? *options : CKrExpressionParserData()});
    return {};
  }

  // Held by value, so the hub has a document manager from the start, while the UI stays null until
  // a test sets one.
  FakeDocumentManager m_documents;
  CKrUI* m_pUI = nullptr;
  std::map<std::string, std::string> m_files;
  std::vector<std::string> m_finds;
  std::vector<std::string> m_lines;
  std::vector<SentCommand> m_sent;
};

// Keeps borrowed recorders in the order they were added and counts their change reports, writing
// nothing until writeAll is called.
class FakeCIP : public CKrCIP
{
public:
  void AddRecorder(CKrCIPRecorder* recorder) override { m_recorders.push_back(recorder); }
  void RemoveRecorder(CKrCIPRecorder* recorder) override
  {
    m_recorders.erase(std::remove(m_recorders.begin(), m_recorders.end(), recorder), m_recorders.end());
  }
  void OnRecorderDataChanged(CKrCIPRecorder*) override { ++m_changes; }
  // Every document gets the same id, so ids tell only a document from none.
  CKrString GetDocumentId(CKrDocument* document) override { return document ? L"drawing-1" : L"none"; }

  // Asks every recorder to write under one element; the element's XML.
  std::string writeAll()
  {
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("records"));
    document.appendChild(root);
    for (CKrCIPRecorder* recorder : m_recorders)
      recorder->WriteXML(root);
    // An indent of -1 leaves out line breaks and padding, so tests can compare the XML as one
    // line.
    return document.toString(-1).toStdString();
  }

  std::vector<CKrCIPRecorder*> m_recorders;
  int m_changes = 0;
};

// Makes a CIP the global one for the length of a scope. The end sets null and not the earlier CIP,
// so scopes should not be nested. Declare it after the fake it points to, so that it goes first.
class CIPScope
{
public:
  explicit CIPScope(CKrCIP* cip) { SetKrCIP(cip); }
  ~CIPScope() { SetKrCIP(nullptr); }
};

// Lets a test choose two answers, whether undo recording is skipped and how the processing of a
// file ends; the others are fixed.
class FakeOMAPIManager : public CKrOMAPIManager
{
public:
  bool InitOmApi() override { return true; }
  bool UninitOmApi() override { return true; }
  bool IsOmApiEnabled() override { return true; }
  bool fCKrEditorReactorImpl_commandWillStart_SkipUndoRecording(OdEdCommand*, CKrDocument*) override
  {
    return m_skipUndo;
  }
  bool fCKrStartupSwitches_GetValue_SetActivexMode() override { return false; }
  bool fCKrCommandOpenOm_processDllFile(const CKrString& path) override
  {
    // Logged before the answer, so files that are refused appear in the list as well.
    m_files.push_back(narrow(path));
    return m_result;
  }

  bool m_result = true;
  bool m_skipUndo = false;
  std::vector<std::string> m_files;
};
