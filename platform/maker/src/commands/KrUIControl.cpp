// The document events of a control come from the document manager of the hub.
#include <maker/KrUIControl.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrReactors.h>
#include <kernel/KrSystemServices.h>

// Passes the manager's document events on to the control. It keeps a bare pointer, as the control
// owns it and removes it before going away itself.
class CKrUIControl::Documents : public CKrDocumentManagerReactor
{
public:
  explicit Documents(CKrUIControl* control) : m_control(control) {}
  void DocumentCreated(CKrDocument* document) override { m_control->DocumentCreated(document); }
  void DocumentToBeDestroyed(CKrDocument* document) override { m_control->DocumentToBeDestroyed(document); }
  // Reference counting does nothing here: the destructor of CKrUIControl deletes the object.
  void addRef() override {}
  void release() override {}

private:
  CKrUIControl* m_control;
};

CKrUIControl::CKrUIControl(CKrDatabase* database, bool ownDatabase)
    : m_documents(new Documents(this)), m_manager(nullptr), m_database(database), m_ownDatabase(ownDatabase)
{
  CKrSystemServices* hub = GetKrSystemServices();
  // Without a hub or manager the control simply gets no document events.
  m_manager = hub ? hub->GetKrDocumentManager() : nullptr;
  if (m_manager)
    m_manager->AddReactor(m_documents);
}

CKrUIControl::~CKrUIControl()
{
  // Unregistered before the delete, or the manager would keep a dangling pointer.
  if (m_manager)
    m_manager->RemoveReactor(m_documents);
  delete m_documents;
}
