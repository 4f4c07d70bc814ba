// The dimension wrappers, styles and option groups over real drawings.
#include "WrapperFixture.h"
