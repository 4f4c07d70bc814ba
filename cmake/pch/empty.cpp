// Compiles the precompiled header of its target.
