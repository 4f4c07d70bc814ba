// Names of the drawing-format versions.
#include <kernel/KrUtils.h>

#include <kit/OdDb.h>

namespace
{
// Ties a version constant to its file code and, where there is one, its release name.
struct VersionName
{
  int version;
  const wchar_t* code;
  // Null for the versions before AC1009, which have no release name here.
  const wchar_t* release;
};

// Several versions may share a release name, as kDHL_1800a and kDHL_1800 share 2004, so a release
// name does not identify one version.
const VersionName kVersionNames[] = {
    {OdDb::kDHL_MC0_0, L"MC0.0", nullptr},      {OdDb::kDHL_AC1_2, L"AC1.2", nullptr},
    {OdDb::kDHL_AC1_40, L"AC1.40", nullptr},   {OdDb::kDHL_AC1_50, L"AC1.50", nullptr},
    {OdDb::kDHL_AC2_20, L"AC2.20", nullptr},    {OdDb::kDHL_AC2_10, L"AC2.10", nullptr},
    {OdDb::kDHL_AC2_21, L"AC2.21", nullptr},    {OdDb::kDHL_AC2_22, L"AC2.22", nullptr},
    {OdDb::kDHL_1001, L"AC1001", nullptr},      {OdDb::kDHL_1002, L"AC1002", nullptr},
    {OdDb::kDHL_1003, L"AC1003", nullptr},      {OdDb::kDHL_1004, L"AC1004", nullptr},
    {OdDb::kDHL_1005, L"AC1005", nullptr},        {OdDb::kDHL_1006, L"AC1006", nullptr},
    {OdDb::kDHL_1007, L"AC1007", nullptr},       {OdDb::kDHL_1008, L"AC1008", nullptr},
    {OdDb::kDHL_1009, L"AC1009", L"R11/R12"},  {OdDb::kDHL_1010, L"AC1010", L"R13"},
    {OdDb::kDHL_1011, L"AC1011", L"R13"},      {OdDb::kDHL_1012, L"AC1012", L"R13"},
    {OdDb::kDHL_1013, L"AC1013", L"R14"},      {OdDb::kDHL_1014, L"AC1014", L"R14"},
    {OdDb::kDHL_1500, L"AC1500", L"2000"},     {OdDb::kDHL_1015, L"AC1015", L"2000"},
    {OdDb::kDHL_1800a, L"AC1800a", L"2004"},   {OdDb::kDHL_1800, L"AC1018", L"2004"},
    {OdDb::kDHL_2100a, L"AC2100a", L"2007"},   {OdDb::kDHL_1021, L"AC1021", L"2007"},
    {OdDb::kDHL_2400a, L"AC2400a", L"2010"},   {OdDb::kDHL_1024, L"AC1024", L"2010"},
    {OdDb::kDHL_2700a, L"AC2700a", L"2013"},   {OdDb::kDHL_1027, L"AC1027", L"2013"},
    {OdDb::kDHL_3200a, L"AC3200a", L"2018"},   {OdDb::kDHL_1032, L"AC1032", L"2018"},
};
}

// Falls back to the code when a release name is wanted but absent: kDHL_1800 gives "2004" with
// releaseName and "AC1018" without, while kDHL_1008 gives "AC1008" either way.
CKrString CKrUtils::getDWGVersion(int version, bool releaseName)
{
  for (const VersionName& name : kVersionNames)
    if (name.version == version)
      return CKrString(releaseName && name.release ? name.release : name.code);
  // Reached for a number that no table entry carries, so callers get a printable text, not an
  // empty string.
  return CKrString(L"Unknown");
}
