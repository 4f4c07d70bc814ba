// What the add-in list needs of the application object while it loads and
// unloads add-ins. The application object implements it; the list reaches it
// through the wrapper links, so the list needs nothing of the folders above.
#pragma once

#include "base/omWrapperLinks.h"

#include <QString>

class omAddinHost
{
public:
  // Around the loading of one add-in.
  virtual int addinLoadingStarted() = 0;
  virtual int addinLoadingFinished() = 0;
  // The commands, menus and other objects an add-in made go before it unloads.
  virtual void RemoveAddinObjects(const QString& identifier) = 0;

protected:
  ~omAddinHost() = default;
};

// The application object as the add-ins' host; null while there is none.
inline omAddinHost* omCurrentAddinHost() { return dynamic_cast<omAddinHost*>(omWrapperLinks::application()); }
