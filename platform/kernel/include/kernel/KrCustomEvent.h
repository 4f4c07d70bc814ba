// An application event that names the document it concerns.
#pragma once

#include <QEvent>
#include <QString>

#include <set>

class CKrDocument;

class CKrCustomEvent : public QEvent
{
public:
  // The application's own event types.
  enum
  {
    kFirstType = 1257,
    kLastType = 1290
  };

  CKrCustomEvent(int type, CKrDocument* document, void* data = nullptr)
      : QEvent(static_cast<QEvent::Type>(type)), m_pDocument(document), m_pData(data)
  {
  }

  CKrDocument* GetDocument() const { return m_pDocument; }
  void* GetData() const { return m_pData; }

  static bool IsApplicationType(int type) { return type >= kFirstType && type <= kLastType; }
  // The event as a custom event, or null when it is a plain QEvent of the type.
  static const CKrCustomEvent* Of(const QEvent* event) { return dynamic_cast<const CKrCustomEvent*>(event); }
  // The document of a custom event; null for any other event.
  static CKrDocument* DocumentOf(const QEvent* event)
  {
    const CKrCustomEvent* custom = Of(event);
    return custom ? custom->m_pDocument : nullptr;
  }

private:
  CKrDocument* m_pDocument;
  void* m_pData;
};

// The payload of the event that opens a set of drawings (1280): the open
// flag handed to every open request and the paths, opened in set order.
// Allocated with new by the sender; the receiver deletes it.
struct CKrOpenDocumentsRequest
{
  int m_flag = 0;
  std::set<QString> m_paths;
};
