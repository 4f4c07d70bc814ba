#include "SampleGroups.h"
