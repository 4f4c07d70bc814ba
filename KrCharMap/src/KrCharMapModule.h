// The character-map module: hands the kit's character mapper the file of this
// module, which carries the code-page tables as a resource.
#pragma once

#include <kit/RxModule.h>

class CKrCharMapModule : public OdRxModule
{
public:
  void initApp() override;
  void uninitApp() override;
};
