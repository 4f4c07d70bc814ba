// A shared library without the DWF library's entry points.
__attribute__((visibility("default"))) int NoDWFEntryPoints()
{
  return 0;
}
