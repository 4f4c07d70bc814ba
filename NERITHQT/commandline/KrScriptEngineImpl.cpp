// Reading scripts and handing them to the command context.
#include "commandline/KrScriptEngineImpl.h"

#include "commandline/KrCommandParser.h"
#include "documents/KrCommandContextImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSystemServices.h>

#include <QFile>
#include <QTextStream>

namespace
{
CKrHostAppServices* hostServices()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}
} // namespace

// Appends to a chain that already has values, or starts one when it is null.
bool LoadScript(const CKrString& path, OdResBufPtr& chain)
{
  QFile file(path.toQString());
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  QTextStream stream(&file);
  stream.setCodec("UTF-8");
  stream.setAutoDetectUnicode(true);
  OdResBufPtr last = chain.isNull() ? OdResBufPtr() : chain->last();
  bool taken = false;
  for (unsigned lines = 1; !stream.atEnd(); ++lines)
  {
    // A very long file stops being read when the program is to end (the chain is not run then).
    if (lines % 4096 == 0 && CKrCommandParser::IsProgramEnding())
      break;
    QString line = stream.readLine();
    if (line.startsWith(QLatin1Char(';')))
      continue;
    // readLine drops the line end, so it is put back. An empty line thus becomes a value of its
    // own, a bare line feed, and is not skipped.
    line += QLatin1Char('\n');
    OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtRawText, CKrString(line).toOdString());
    if (last.isNull())
      chain = value;
    else
      last->setNext(value.get());
    last = value;
    taken = true;
  }
  file.close();
  // A file holding nothing but comment lines gets no end value; last may still be null then.
  if (taken)
    last->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
  return true;
}

CKrScriptEngineImpl::CKrScriptEngineImpl(CKrDocument* document) : m_pDocument(document)
{
  if (CKrHostAppServices* host = hostServices())
    m_fileDialog = host->getFILEDIA();
}

bool CKrScriptEngineImpl::LoadScript(const CKrString& path)
{
  // The path is remembered before the file is read, so Restart can try it again even after a
  // failed load.
  m_lastScript = path;
  m_loadedByRestart = m_restarting;
  OdResBufPtr chain;
  // The leading :: picks the free function; without it the name would mean this method.
  if (!::LoadScript(path, chain))
    return false;
  CKrCommandContextImpl* context =
      m_pDocument ? dynamic_cast<CKrCommandContextImpl*>(m_pDocument->GetKrCommandContext()) : nullptr;
  if (context)
    context->SetExpressionToExecute(chain);
  return true;
}

void CKrScriptEngineImpl::Restart()
{
  if (m_lastScript.isEmpty())
    return;
  m_restarting = true;
  // A copy is passed because LoadScript assigns its argument to m_lastScript, which would
  // otherwise be the same object. The flag around the call tells LoadScript that this is a repeat,
  // which TakeChainedScript then does not count.
  LoadScript(CKrString(m_lastScript));
  m_restarting = false;
}

void CKrScriptEngineImpl::BeginRun(int depth)
{
  m_runDepth = depth;
  m_chained = 0;
}

bool CKrScriptEngineImpl::TakeChainedScript()
{
  if (m_loadedByRestart)
    return true;
  // Counted from the zero set by BeginRun: the 1000th chained script still gets true, the 1001st
  // false.
  return ++m_chained <= kMaxChainedScripts;
}

void CKrScriptEngineImpl::ResetRecentParser()
{
  if (CKrHostAppServices* host = hostServices())
    host->setFILEDIA(m_fileDialog);
}
