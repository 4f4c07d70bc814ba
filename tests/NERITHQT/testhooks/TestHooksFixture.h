// A started hub with a drawing whose interface object reaches the staged LISP
// library, the program's test utilities registered, and a test context that
// records its reports.
#pragma once

#include "ZPTFixtures.h"

#include "testhooks/KrTestUtilsImpl.h"

#include <kernel/KrAPI.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrTestUtils.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

class RecordingTestContext : public IKrTestContext
{
public:
  CKrDocument* GetKrDocument() const override { return document; }
  void ReportStatus(bool success, const CKrString& message, const CKrString& origin, unsigned long code) override
  {
    reports.push_back(QString(success ? "SUCCESS " : "FAILURE ") + message.toQString() +
                      (origin.isEmpty() ? QString() : " @" + origin.toQString()));
  }
  const CKrString& GetSourceFolder() const override { return source; }
  const CKrString& GetDestinationFolder() const override { return destination; }

  CKrDocument* document = nullptr;
  std::vector<QString> reports;
  CKrString source = CKrString(L"/tests/in");
  CKrString destination = CKrString(L"/tests/out");
};

class TestHooks : public ZPTDrawing
{
protected:
  void SetUp() override
  {
    ZPTDrawing::SetUp();
    if (HasFatalFailure())
      return;
    m_utils = std::make_unique<OdStaticRxObject<CKrTestUtilsImpl>>();
    SetKrTestUtils(m_utils.get());
    m_context.document = m_document;
  }
  void TearDown() override
  {
    if (m_utils)
    {
      m_utils->RemoveTestContext(&m_second);
      m_utils->RemoveTestContext(&m_context);
      m_utils->RemoveDefaultContext();
    }
    SetKrTestUtils(nullptr);
    m_utils.reset();
    ZPTDrawing::TearDown();
  }

  // Evaluates the expression in the document and answers the value of r set
  // by it (null when the evaluation failed) and what it printed.
  struct Evaluation
  {
    short type = 0;  // 0: no value
    QString text;
    QString printed;
    // The lines printed that hold an error message of the test functions.
    QStringList errors() const
    {
      QStringList lines;
      for (const QString& line : printed.split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("*Error*")))
          lines << line.mid(line.indexOf(QLatin1String("*Error*"))).trimmed();
      return lines;
    }
  };
  Evaluation evaluate(const QString& expression, CKrDocument* document = nullptr)
  {
    document = document ? document : m_document;
    CKrAPI* api = document->GetKrAPI();
    zpt_resbufW* result = nullptr;
    api->zpt_invoke_lispW(L"(setq r nil)", &result);
    api->zpt_relrbW(result);
    result = nullptr;
    // The history keeps its last part only: what follows the mark is new.
    api->zpt_printfW(L"%ls", L"\n#evaluation#\n");
    api->zpt_invoke_lispW(CKrString(QStringLiteral("(setq r %1)").arg(expression)).c_str(), &result);
    api->zpt_relrbW(result);
    Evaluation e;
    const QString history = document->GetCommandWindowHistory().toQString();
    const int mark = history.lastIndexOf(QLatin1String("#evaluation#"));
    e.printed = mark < 0 ? history : history.mid(mark + 12);
    zpt_resbufW* value = nullptr;
    if (api->zpt_getsymW(L"r", &value) == kKrResultNormal && value)
    {
      e.type = value->type;
      if (value->type == 5005)
        e.text = QString::fromWCharArray(value->value.rvString);
      api->zpt_relrbW(value);
    }
    return e;
  }

  std::unique_ptr<OdStaticRxObject<CKrTestUtilsImpl>> m_utils;
  RecordingTestContext m_context;
  RecordingTestContext m_second;
};
