// A shared library with the module suffix but without the module entry points.
extern "C" int kitTestNotAModule() { return 1; }
