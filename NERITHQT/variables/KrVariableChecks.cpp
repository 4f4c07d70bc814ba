// The hand-written range tests that the variable table names ("fn:NAME"),
// declared in the generated variables/KrSysVars.h, namespace KrVariableChecks.
