// The application the prompt tests leave out: there is none.
#include "app/omApplication_o.h"

omApplication_o* omApplication_o::GetOmApplication() { return nullptr; }
