// The bridge that the add-in list's loads reach in these tests; null (no
// interface library) unless a test sets one.
#pragma once

class omInterface_x;

extern omInterface_x* g_testBridge;
