// A real document with a drawing, a window of 200 by 100 pixels that shows
// the points from (-100,-50) to (100,50), the program's user-input object
// and an add-in interface object that the document got from its factory;
// a hub that keeps the command-line text; and a command body whose parser
// feeds the prompts, with the command entry and the event filter installed
// so that values sent while a prompt waits answer it.
#pragma once

#include "KrAPIStub.h"
#include "PromptTestSupport.h"

#include <userinput/KrUserIOImpl.h>

#include <commandline/KrEventFilter.h>
#include <commandline/KrMacroParser.h>
#include <documents/KrDatabaseImpl.h>
#include <documents/KrDocumentImpl.h>
#include <documents/KrDocumentWindowFactory.h>
#include <hostservices/KrHostAppServicesImpl.h>

#include <maker/KrViewImpl.h>

#include <kernel/KrResultCodes.h>
#include <kernel/KrSendCommand.h>

#include <kit/DbDatabaseObjects.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdarg>
#include <cwchar>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Builds lists and strings with plain new; can refuse to.
class ListAPI : public NullAPI
{
public:
  ~ListAPI() override = default;

  zpt_resbufW* zpt_buildlistW(int firstCode, ...) override
  {
    va_list args;
    va_start(args, firstCode);
    zpt_resbufW* list = build(firstCode, args);
    va_end(args);
    return list;
  }
  zpt_resbufW* zpt_buildlistW(int firstCode, va_list args) override { return build(firstCode, args); }
  wchar_t* zpt_strmallocW(int count) override { return refuseStrings ? nullptr : new wchar_t[size_t(count) + 1]; }
  void zpt_strfreeW(wchar_t* text) override { delete[] text; }
  int zpt_relrbW(zpt_resbufW* list) override
  {
    while (list)
    {
      zpt_resbufW* next = list->next;
      if (list->type == 5005)
        delete[] list->value.rvString;
      delete list;
      list = next;
    }
    return kKrResultNormal;
  }

  bool refuseLists = false;
  bool refuseStrings = false;
  // The documents the interface was bound to, null for an unbinding.
  std::vector<CKrDocumentImpl*> bindings;

private:
  zpt_resbufW* build(int code, va_list args)
  {
    if (refuseLists)
      return nullptr;
    zpt_resbufW* head = nullptr;
    zpt_resbufW** tail = &head;
    for (; code != 0; code = va_arg(args, int))
    {
      auto* item = new zpt_resbufW();
      item->type = short(code);
      switch (code)
      {
      case 5003:
        item->value.rvShort = short(va_arg(args, int));
        break;
      case 5001:
        item->value.rvReal = va_arg(args, double);
        break;
      case 5005:
      {
        const wchar_t* text = va_arg(args, const wchar_t*);
        item->value.rvString = new wchar_t[std::wcslen(text) + 1];
        std::wcscpy(item->value.rvString, text);
        break;
      }
      case 5009:
      {
        const double* point = va_arg(args, const double*);
        for (int i = 0; i < 3; ++i)
          item->value.rvPoint[i] = point[i];
        break;
      }
      default:
        ADD_FAILURE() << "a list item of type " << code;
        delete item;
        zpt_relrbW(head);
        return nullptr;
      }
      *tail = item;
      tail = &item->next;
    }
    return head;
  }
};

inline void PrintTo(const QStringList& items, std::ostream* out)
{
  *out << '{' << items.join(QStringLiteral(" | ")).toStdString() << '}';
}

// The items of a list as text: "5003 4", "5001 2.5", "5005 abc", "5009 1,2,0".
inline QStringList ListItems(const zpt_resbufW* list)
{
  QStringList items;
  for (; list; list = list->next)
  {
    QString value;
    switch (list->type)
    {
    case 5003:
      value = QString::number(list->value.rvShort);
      break;
    case 5001:
      value = QString::number(list->value.rvReal);
      break;
    case 5005:
      value = QString::fromWCharArray(list->value.rvString);
      break;
    case 5009:
      value = QStringLiteral("%1,%2,%3")
                  .arg(list->value.rvPoint[0])
                  .arg(list->value.rvPoint[1])
                  .arg(list->value.rvPoint[2]);
      break;
    default:
      value = QStringLiteral("?");
    }
    items << QStringLiteral("%1 %2").arg(list->type).arg(value);
  }
  return items;
}

class DocumentPromptHub : public PromptHub
{
public:
  bool IsApplicationExiting() override { return exiting; }
  void DisableUI(bool disable, bool, bool) override { disabledUI.push_back(disable); }

  bool exiting = false;
  std::vector<bool> disabledUI;
};

// The program's document with a window and a view of its own and the
// drawing attached without a display.
class PromptingDocument : public CKrDocumentImpl
{
public:
  explicit PromptingDocument(CKrDatabase* drawing)
  {
    m_pKrDatabase = drawing;
    window.setGeometry(100, 100, 200, 100);
    view.setView(OdGePoint3d(0, 0, 1), OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, 200, 100);
  }
  ~PromptingDocument() override { DoDetach(); }

  void addRef() override {}
  void release() override {}
  QWidget* GetOverallWindow() override { return &window; }
  const QWidget* GetOverallWindow() const override { return &window; }
  CKrView* GetActiveKrView() override { return &view; }
  const CKrView* GetActiveKrView() const override { return &view; }

  QWidget window;
  CKrViewImpl view;
};

inline OdResBufPtr RawText(const wchar_t* text) { return OdResBuf::newRb(OdResBuf::kRtRawText, OdString(text)); }

class DocumentPromptTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    CKrDatabase::rxInit();
    CKrDatabaseImpl::rxInit();
    m_services = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
    m_hub.services = m_services.get();
    SetKrSystemServices(&m_hub);
    SetKrDocumentWindowFactory([](CKrDocument*) -> CKrDocumentWindow* { return nullptr; });
    KrInstallUserInput();
    CKrDocumentImpl::APIFactory factory;
    factory.create = [](CKrDocumentImpl*) -> CKrAPI* { return new ListAPI; };
    factory.bind = [](CKrAPI* api, CKrDocumentImpl* document) {
      static_cast<ListAPI*>(api)->bindings.push_back(document);
    };
    CKrDocumentImpl::SetAPIFactory(factory);
    CKrDatabaseImplPtr drawing(new CKrDatabaseImpl, kOdRxObjAttach);
    drawing->createDefaultSymbolTables();
    OdDbDatabaseObjects::createStandardObjects(drawing, drawing->getModelSpaceId(), drawing->getPaperSpaceId());
    m_drawing = drawing;
    m_document.reset(new PromptingDocument(m_drawing.get()));
    m_hub.manager.active = m_document.get();
    m_parser.reset(new FeedingParser(m_document.get()));
    m_road.Install(m_document.get());
    io().GetHitTestInfo().SetDevicePosition(QPointF(100, 50));
  }
  void TearDown() override
  {
    m_road.Uninstall();
    m_parser.reset();
    m_document.reset();
    m_drawing.release();
    CKrDocumentImpl::SetAPIFactory(CKrDocumentImpl::APIFactory());
    CKrDocumentImpl::SetUserIOFactory(nullptr);
    SetKrDocumentWindowFactory(nullptr);
    SetKrSystemServices(nullptr);
    m_services.release();
    CKrDatabaseImpl::rxUninit();
    CKrDatabase::rxUninit();
  }

  CKrUserIOImpl& io() { return *static_cast<CKrUserIOImpl*>(m_document->GetKrUserIO()); }
  ListAPI& api() { return *static_cast<ListAPI*>(m_document->GetKrAPI()); }
  CKrDatabase& db() { return *m_drawing; }
  QWidget& window() { return m_document->window; }

  // Runs the body as a command whose queued input is the values.
  void command(const std::vector<OdResBufPtr>& queued, const std::function<void()>& body)
  {
    m_parser->ClearBuffer();
    while (m_parser->GetLastParser())
      m_parser->PopLastParser();
    for (auto it = queued.rbegin(); it != queued.rend(); ++it)
      m_parser->PushFront(*it);
    m_hub.output.clear();
    m_context.RunBody(m_parser.get(), body);
  }
  // Sends a value to the waiting prompt through the command entry.
  void send(const OdResBufPtr& value) { KrSendCommand(true, m_document.get(), nullptr, value); }
  // Runs the step once the prompt waits in its loop (never after the test).
  void whileWaiting(std::function<void()> step) { QTimer::singleShot(0, &m_waits, std::move(step)); }

  void mouse(QEvent::Type type, Qt::MouseButton button, const QPoint& local)
  {
    QMouseEvent event(type, QPointF(local), QPointF(window().mapToGlobal(local)), button,
                      type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button,
                      Qt::NoModifier);
    QApplication::sendEvent(&window(), &event);
  }
  void key(int code, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(&window(), &press);
  }

  DocumentPromptHub m_hub;
  OdSmartPtr<CKrHostAppServicesImpl> m_services;
  CKrDatabasePtr m_drawing;
  std::unique_ptr<PromptingDocument> m_document;
  std::unique_ptr<FeedingParser> m_parser;
  FeedingContext m_context;
  PromptWaitRoad m_road;
  QObject m_waits;
};
