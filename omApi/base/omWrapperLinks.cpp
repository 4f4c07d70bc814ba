#include "omWrapperLinks.h"

namespace
{
omWrapperLinks::ApplicationFunc g_application = nullptr;
omWrapperLinks::ActiveDocumentFunc g_activeDocument = nullptr;
} // namespace

void omWrapperLinks::install(ApplicationFunc application, ActiveDocumentFunc activeDocument)
{
  g_application = application;
  g_activeDocument = activeDocument;
}

omObject* omWrapperLinks::application()
{
  return g_application != nullptr ? g_application() : nullptr;
}

omWrapperHome* omWrapperLinks::activeDocument()
{
  return g_activeDocument != nullptr ? g_activeDocument() : nullptr;
}
