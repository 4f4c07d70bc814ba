// Export markers of the add-in interface library: the client handles and the
// entry functions are exported; the abstract classes keep one type identity
// across the add-in libraries.
#pragma once

#ifndef OM_INTERFACE_API
#define OM_INTERFACE_API __attribute__((visibility("default")))
#endif

#ifndef OM_ABSTRACT_API
#define OM_ABSTRACT_API __attribute__((visibility("default")))
#endif
