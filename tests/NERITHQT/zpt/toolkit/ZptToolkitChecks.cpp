// The checks of the add-in: each calls the interface's functions and tells
// every answer that is not the one expected.
#include "ZptToolkitChecks.h"

#include <kernel/KrAPI.h>
#include <kernel/KrResultCodes.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Drives the interface from inside a loaded module and collects every wrong answer as a line of
// text. Run looks a check up by name in kChecks, hands it the interface, a work folder and a fresh
// Report, and returns the collected text. A failed expectation does not stop a check, so one run
// can tell several faults, and an empty text means success. The checks change state that outlives
// them, such as environment variables, the support path, the registry and files in the folder, so
// some put back what they changed.
struct Report
{
  std::ostringstream out;
  void expect(bool ok, const std::string& what)
  {
    if (!ok)
      out << what << "\n";
  }
  void code(int got, int wanted, const std::string& what)
  {
    if (got != wanted)
      out << what << ": " << got << " instead of " << wanted << "\n";
  }
};

// Both conversions copy character by character and know no encoding, so folder names and expected
// texts must be plain ASCII.
std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The stream is a temporary that closes at the end of the statement, so the bytes are on file
// before the next interface call looks for them. An existing file is replaced.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A path longer than the 260 characters the buffer of zpt_findfile holds
// is refused, not cut; a short one is found whole.
void findfileLongPath(CKrAPI& api, const std::string& folder, Report& r)
{
  std::string deep = folder;
  // Each pass adds 22 characters: a work folder of 20 characters grows to 306 in 13 passes. The
  // levels are made one at a time because mkdir creates no missing parents.
  while (deep.size() < 300)
  {
    deep += "/folder_of_a_long_path";
    mkdir(deep.c_str(), 0700);
  }
  const std::string longFile = deep + "/x.txt";
  const std::string shortFile = folder + "/short.txt";
  writeFile(longFile, "x");
  writeFile(shortFile, "x");
  // The buffer is far larger than the 260 characters the function may fill, so an overrun lands in
  // memory the check owns and shows as a lost '#'.
  std::vector<wchar_t> buffer(1024, L'#');
  r.code(api.zpt_findfileW(wide(longFile).c_str(), buffer.data()), kKrResultError, "findfile of a long path");
  // Index 259 is the last place inside the limit, where a cut path would have its terminator, and
  // 260 is the first place beyond it.
  r.expect(buffer[259] == L'#' && buffer[260] == L'#', "findfile wrote into the buffer for a long path");
  std::vector<char> bytes(1024, '#');
  r.code(api.zpt_findfileA(longFile.c_str(), bytes.data()), kKrResultError, "findfileA of a long path");
  r.code(api.zpt_findfileW(wide(shortFile).c_str(), buffer.data()), kKrResultNormal, "findfile of a short path");
  // The same buffer is used again, so the short path must come with its own terminator or the
  // leftover '#' characters would spoil the comparison.
  r.expect(narrow(buffer.data()) == shortFile, "findfile gave " + narrow(buffer.data()));
}

// What zpt_setcfg stores zpt_getcfg reads back; malformed names are refused by both.
void configurationStored(CKrAPI& api, const std::string&, Report& r)
{
  // The starting text is a marker: a refused read must leave it as it is.
  wchar_t buffer[64] = L"untouched";
  r.code(api.zpt_getcfgW(L"APPDATA/ToolkitChecks/never", buffer, 64), kKrResultError, "getcfg of a name never set");
  r.expect(std::wcscmp(buffer, L"untouched") == 0, "getcfg wrote for a name never set");
  // Written under "appdata" and read back under "APPDATA", so the case of the first part must not
  // matter.
  r.code(api.zpt_setcfgW(L"appdata/ToolkitChecks/key", L"value 1"), kKrResultNormal, "setcfg");
  r.code(api.zpt_getcfgW(L"APPDATA/ToolkitChecks/key", buffer, 64), kKrResultNormal, "getcfg after setcfg");
  r.expect(std::wcscmp(buffer, L"value 1") == 0, "getcfg read " + narrow(buffer));
  char bytes[4] = "";
  // Unlike the free-form refusals below, a short buffer is no error here: four bytes take "val"
  // and the terminator out of "value 1", and the answer stays normal.
  r.code(api.zpt_getcfgA("APPDATA/ToolkitChecks/key", bytes, 4), kKrResultNormal, "getcfgA into a short buffer");
  r.expect(std::strcmp(bytes, "val") == 0, std::string("getcfgA cut to ") + bytes);
  // The three names are an unknown first part, an empty key, and a first part with nothing after
  // it.
  for (const wchar_t* bad : {L"OTHER/section/key", L"APPDATA/section/", L"APPDATA/"})
  {
    r.code(api.zpt_setcfgW(bad, L"x"), kKrResultError, "setcfg of " + narrow(bad));
    r.code(api.zpt_getcfgW(bad, buffer, 64), kKrResultError, "getcfg of " + narrow(bad));
  }
}

// zpt_fgetenv writes at most 4096 characters with the terminator; a longer
// value is refused and zpt_getenv still answers within the caller's buffer.
void environmentBounded(CKrAPI& api, const std::string& folder, Report& r)
{
  // The variable is shared by the whole process, so its value is kept before the check overwrites
  // it. The string has the full 4096 characters the function may write, and the lower-case name
  // must be accepted too.
  std::wstring saved(4096, L'\0');
  r.code(api.zpt_fgetenvW(L"cadsup", &saved[0]), kKrResultNormal, "fgetenv of CADSUP");
  // Drops the unused zeros, so that empty() and the later restoring see the text alone.
  saved.resize(std::wcslen(saved.c_str()));
  std::wstring list;
  // The list ends at the first entry that takes it to 5000 characters or more, safely past 4096.
  // Only entries after the first get a semicolon in front.
  for (int k = 0; list.size() < 5000; ++k)
    list += (k ? L";" : L"") + wide(folder) + L"/support_" + std::to_wstring(k);
  r.code(api.zpt_setenvW(L"CADSUP", list.c_str()), kKrResultNormal, "setenv of a long CADSUP");
  std::vector<wchar_t> buffer(8192, L'#');
  r.code(api.zpt_fgetenvW(L"CADSUP", buffer.data()), kKrResultError, "fgetenv of a value beyond 4096 characters");
  // Index 4095 is the last place the function may write and 4096 the first it may not; both must
  // still hold the filler.
  r.expect(buffer[4095] == L'#' && buffer[4096] == L'#', "fgetenv wrote a value beyond its buffer");
  r.code(api.zpt_getenvW(L"CADSUP", nullptr, nullptr, 8192, buffer.data()), kKrResultError, "getenv of a long CADSUP");
  // Setting CADSUP to the empty text is expected to be refused, so the wanted code depends on
  // whether there was a value to restore.
  r.code(api.zpt_setenvW(L"CADSUP", saved.c_str()), saved.empty() ? kKrResultError : kKrResultNormal, "setenv restoring CADSUP");
  const std::wstring value = wide(folder) + L"/a;" + wide(folder) + L"/b";
  r.code(api.zpt_setenvW(L"CADSUP", value.c_str()), kKrResultNormal, "setenv of two folders");
  const int length = int(value.size());
  // The size counts the terminator: a value of 40 characters is refused with size 40 and read with
  // size 41. CADSUP is refused where a free variable would be cut.
  r.code(api.zpt_getenvW(L"CADSUP", nullptr, nullptr, length, buffer.data()), kKrResultError, "getenv into its exact length");
  r.code(api.zpt_getenvW(L"CADSUP", nullptr, nullptr, length + 1, buffer.data()), kKrResultNormal, "getenv with room");
  r.expect(std::wstring(buffer.data()) == value, "getenv read " + narrow(buffer.data()));
  r.code(api.zpt_getenvW(L"CADSUP", L"a", L"b", 100, buffer.data()), kKrResultError, "getenv with both optional texts");
  // An empty value is left out because it would be refused, as the earlier restoring shows.
  if (!saved.empty())
    api.zpt_setenvW(L"CADSUP", saved.c_str());
}

// A free variable lives in the process environment (and in the fixed
// profile, when it has a store); a value longer than the caller's buffer is
// cut; the empty text removes it.
void freeVariable(CKrAPI& api, const std::string&, Report& r)
{
  wchar_t buffer[64];
  api.zpt_setenvW(L"ZPT_TOOLKIT_CHECK", L"kept value");
  // The C library's getenv sees the change because module and host share one process. The null
  // test comes first, since a std::string cannot be built from a null pointer.
  r.expect(getenv("ZPT_TOOLKIT_CHECK") && std::string(getenv("ZPT_TOOLKIT_CHECK")) == "kept value",
           "setenv left the process environment unset");
  r.code(api.zpt_getenvW(L"ZPT_TOOLKIT_CHECK", nullptr, nullptr, 64, buffer), kKrResultNormal, "getenv of a free variable");
  r.expect(std::wcscmp(buffer, L"kept value") == 0, "getenv read " + narrow(buffer));
  // Size 5 leaves room for "kept" and the terminator, and the cut still counts as a normal answer.
  r.code(api.zpt_getenvW(L"ZPT_TOOLKIT_CHECK", nullptr, nullptr, 5, buffer), kKrResultNormal, "getenv into a short buffer");
  r.expect(std::wcscmp(buffer, L"kept") == 0, "getenv cut to " + narrow(buffer));
  api.zpt_setenvW(L"ZPT_TOOLKIT_CHECK", L"");
  r.expect(!getenv("ZPT_TOOLKIT_CHECK"), "setenv of the empty text left the variable");
  // An error here also shows that no stored copy brings the removed value back.
  r.code(api.zpt_getenvW(L"ZPT_TOOLKIT_CHECK", nullptr, nullptr, 64, buffer), kKrResultError, "getenv after removal");
  r.code(api.zpt_setenvW(L"", L"x"), kKrResultError, "setenv of an empty name");
  r.code(api.zpt_getenvW(L"ZPT_TOOLKIT_CHECK", nullptr, nullptr, 0, buffer), kKrResultError, "getenv with size 0");
}

// A relative name is deleted only in the drawing's own folder, never where
// the support path finds it; an absolute one as given.
void deleteScope(CKrAPI& api, const std::string& folder, Report& r)
{
  const std::string support = folder + "/support";
  mkdir(support.c_str(), 0700);
  const std::string found = support + "/delete_me.txt";
  writeFile(found, "x");
  // With the folder on the support path a search would find the bare name, so the refusal that
  // follows shows that deleting does not search there.
  r.code(api.zpt_add_support_pathW(wide(support).c_str()), kKrResultNormal, "add_support_path");
  r.code(api.zpt_file_deleteW(L"delete_me.txt"), kKrResultError, "delete of a name found on the support path");
  r.expect(exists(found), "delete removed the file on the support path");
  r.code(api.zpt_file_deleteW(wide(found).c_str()), kKrResultNormal, "delete of an absolute name");
  r.expect(!exists(found), "delete of an absolute name left the file");
  r.code(api.zpt_file_deleteW(wide(found).c_str()), kKrResultError, "delete of a missing file");
  // The support path outlives the check, and supportPathCase expects a folder of this same name to
  // be new when it adds it.
  api.zpt_remove_support_pathW(wide(support).c_str());
}

// Relative targets go into the base folder joined with a separator.
void targetsJoined(CKrAPI& api, const std::string& folder, Report& r)
{
  const std::string drawings = folder + "/drawings";
  mkdir(drawings.c_str(), 0700);
  // CADDWG is the base folder that the relative targets below are resolved against. It stays set
  // after the check.
  r.code(api.zpt_setenvW(L"CADDWG", wide(drawings).c_str()), kKrResultNormal, "setenv of CADDWG");
  const std::string source = folder + "/source.txt";
  writeFile(source, "12345");
  int copied = 0;
  r.code(api.zpt_file_copyW(wide(source).c_str(), L"copy.txt", 0, &copied), kKrResultNormal, "copy to a relative name");
  r.expect(exists(drawings + "/copy.txt"), "the copy is not in the drawings folder");
  // Without a separator the copy would have landed beside the folder, as "drawingscopy.txt".
  r.expect(!exists(drawings + "copy.txt"), "the copy's folder and name were joined without a separator");
  r.code(copied, 5, "bytes copied");
  // The flag decides what happens to an existing target: 0 refuses it, 1 appends to it. The second
  // successful copy therefore makes 5 + 5 = 10 bytes.
  r.code(api.zpt_file_copyW(wide(source).c_str(), L"copy.txt", 0, &copied), kKrResultError, "copy onto an existing file");
  r.code(api.zpt_file_copyW(wide(source).c_str(), L"copy.txt", 1, &copied), kKrResultNormal, "appending copy");
  int size = 0;
  r.code(api.zpt_file_sizeW(wide(drawings + "/copy.txt").c_str(), &size), kKrResultNormal, "size of the grown copy");
  r.code(size, 10, "size after appending");
  // The relative target is resolved against CADDWG and not against the source's folder, so this
  // rename also moves the file.
  r.code(api.zpt_file_renameW(wide(source).c_str(), L"renamed.txt"), kKrResultNormal, "rename to a relative name");
  r.expect(exists(drawings + "/renamed.txt") && !exists(source), "the renamed file is not in the drawings folder");
}

// A missing file has no size, and a size beyond the int is not cut.
void fileSizes(CKrAPI& api, const std::string& folder, Report& r)
{
  // Seven is a marker that matches no file size used here, so any write by a refused call shows.
  int size = 7;
  r.code(api.zpt_file_sizeW(wide(folder + "/missing.bin").c_str(), &size), kKrResultError, "size of a missing file");
  r.code(size, 7, "size written for a missing file");
  const std::string big = folder + "/sparse.bin";
  { std::ofstream(big, std::ios::binary); }
  // The length is 5368709123 bytes. Its low 32 bits alone would read 1073741827, a believable
  // positive size, so only the error code and the untouched marker tell a refusal from a cut. The
  // file must exist first, because truncate creates none.
  if (truncate(big.c_str(), (5LL << 30) + 3) != 0)
    return r.expect(false, "the sparse file could not be made");
  r.code(api.zpt_file_sizeW(wide(big).c_str(), &size), kKrResultError, "size of a file beyond 4 GiB");
  r.code(size, 7, "size written for a file beyond 4 GiB");
  // Removed at once, so that a file of this apparent size does not stay in the work folder.
  std::remove(big.c_str());
  const std::string small = folder + "/five.bin";
  writeFile(small, "12345");
  r.code(api.zpt_file_sizeA(small.c_str(), &size), kKrResultNormal, "size of a small file");
  r.code(size, 5, "size of a small file");
}

// Opening in place of a drawing with unsaved changes, or of one that
// cannot be read, is refused; a failed opening in a new window is reported.
void replaceRefused(CKrAPI& api, const std::string& folder, Report& r)
{
  const std::string broken = folder + "/broken.dxf";
  // Plain text under a drawing's extension: the file exists and opens, so the refusal has to come
  // from reading its contents.
  writeFile(broken, "this is no drawing\n");
  r.code(api.zpt_flxropenW(wide(broken).c_str(), 0), kKrResultError, "flxropen of a file that cannot be read");
  r.code(api.zpt_flxopenW(wide(broken).c_str(), 0), kKrResultError, "flxopen of a file that cannot be read");
  r.code(api.zpt_flxopenW(wide(folder + "/missing.dxf").c_str(), 0), kKrResultError, "flxopen of a missing file");
}

// Prepares nothing itself: the caller must have an open drawing with unsaved changes and a
// readable saved.dxf in the folder. Otherwise a refusal could have another cause.
void replaceModified(CKrAPI& api, const std::string& folder, Report& r)
{
  const std::string saved = folder + "/saved.dxf";
  r.code(api.zpt_flxropenW(wide(saved).c_str(), 0), kKrResultError, "flxropen over unsaved changes");
  r.code(api.zpt_flxrnewW(L"", L""), kKrResultError, "flxrnew over unsaved changes");
}

// Checks the answer only; what remains in the drawing is for the caller to look at.
void removeAll(CKrAPI& api, const std::string&, Report& r)
{
  r.code(api.zpt_removeall(), kKrResultNormal, "removeall");
}

// Device names follow the caller's list, which stays whole.
void printerLists(CKrAPI& api, const std::string&, Report& r)
{
  // The arguments are pairs of type and value, and the closing 0 ends the list.
  zpt_resbufW* list = api.zpt_buildlistW(5005, L"first", 5005, L"second", 0);
  r.code(api.zpt_getprinterlistW(&list), kKrResultNormal, "getprinterlist");
  std::vector<std::string> names;
  // The names are copied into strings because releasing the list frees the chain they sit in. An
  // item of another type becomes "?", which makes the comparison fail.
  for (const zpt_resbufW* item = list; item; item = item->next)
    names.push_back(item->type == 5005 ? narrow(item->value.rvString) : "?");
  api.zpt_relrbW(list);
  const std::vector<std::string> wanted{"first", "second", "None", "PDF"};
  r.expect(names == wanted, "getprinterlist gave " + std::to_string(names.size()) + " names");
  zpt_resbufW* papers = nullptr;
  // The device is listed as "PDF" but asked for as "pdf", so its case must not matter.
  r.code(api.zpt_getprinterpapersizesW(L"pdf", &papers), kKrResultNormal, "paper sizes of PDF");
  bool a4 = false;
  int count = 0;
  for (const zpt_resbufW* item = papers; item; item = item->next, ++count)
    a4 = a4 || narrow(item->value.rvString) == "ISO A4 (210.00 x 297.00 MM)";
  api.zpt_relrbW(papers);
  r.expect(a4 && count == 8, "paper sizes of PDF: " + std::to_string(count) + (a4 ? " with A4" : " without A4"));
  zpt_resbufW* none = nullptr;
  r.code(api.zpt_getprinterpapersizesW(L"No Such Plotter", &none), kKrResultError, "paper sizes of an unknown device");
  // A refused request must leave the caller's pointer null, so there is nothing to release.
  r.expect(!none, "paper sizes of an unknown device gave a list");
}

// Support folders compare as the file system does: by case here.
void supportPathCase(CKrAPI& api, const std::string& folder, Report& r)
{
  const std::wstring lower = wide(folder) + L"/support";
  const std::wstring upper = wide(folder) + L"/Support/";
  r.code(api.zpt_add_support_pathW(lower.c_str()), kKrResultNormal, "add a folder");
  // A trailing slash makes no new folder, so this counts as a duplicate.
  r.code(api.zpt_add_support_pathW((lower + L"/").c_str()), kKrResultError, "add the same folder again");
  r.code(api.zpt_add_support_pathW(upper.c_str()), kKrResultNormal, "add a folder that differs by case");
  // The path is reduced before it is compared: "x/../support" becomes "support", which is already
  // listed.
  r.code(api.zpt_add_support_pathW((wide(folder) + L"/x/../support").c_str()), kKrResultError, "add it through \"..\"");
  r.code(api.zpt_remove_support_pathW(upper.c_str()), kKrResultNormal, "remove the folder that differs by case");
  r.code(api.zpt_remove_support_pathW(upper.c_str()), kKrResultError, "remove it twice");
  // Succeeds only if removing "Support" left the entry "support" in place.
  r.code(api.zpt_remove_support_pathW(lower.c_str()), kKrResultNormal, "remove the folder");
}

// Values written read back as text with the tag 10; descendents name the
// values of a key; a delete removes the key, an empty key nothing.
void registryRoundTrip(CKrAPI& api, const std::string&, Report& r)
{
  r.code(api.zpt_registry_writeW(L"Toolkit/Checks", L"first", L"abc"), kKrResultNormal, "registry_write");
  r.code(api.zpt_registry_writeW(L"Toolkit/Checks", L"empty", L""), kKrResultNormal, "registry_write of the empty text");
  zpt_resbufW* read = api.zpt_registry_readW(L"Toolkit/Checks", L"first");
  // The answer is a chain of two items, the short 10 and then the text. Each pointer is tested
  // before it is followed, so a shorter chain fails the check without a crash.
  r.expect(read && read->type == 5003 && read->value.rvShort == 10 && read->next && read->next->type == 5005 &&
               std::wcscmp(read->next->value.rvString, L"abc") == 0 && !read->next->next,
           "registry_read did not give (10 \"abc\")");
  api.zpt_relrbW(read);
  read = api.zpt_registry_readW(L"Toolkit/Checks", L"empty");
  // A stored empty text comes back as an item with an empty string, while a value never written
  // gives a null list.
  r.expect(read && read->next && read->next->type == 5005 && read->next->value.rvString[0] == 0,
           "registry_read of the empty text");
  api.zpt_relrbW(read);
  zpt_resbufA* readA = api.zpt_registry_readA("Toolkit/Checks", "first");
  r.expect(readA && readA->next && std::strcmp(readA->next->value.rvString, "abc") == 0, "registry_readA");
  // Lists from the 8-bit functions go back through the 8-bit release, wide ones through the wide
  // release.
  api.zpt_relrbA(readA);
  r.expect(!api.zpt_registry_readW(L"Toolkit/Checks", L"never"), "registry_read of a value never written");
  zpt_resbufW* names = api.zpt_registry_descendentsW(L"Toolkit/Checks", 0);
  int count = 0;
  for (const zpt_resbufW* item = names; item; item = item->next)
    ++count;
  api.zpt_relrbW(names);
  // Counts "first" and "empty", so the key must hold no other values when the check starts.
  r.code(count, 2, "registry_descendents");
  r.code(api.zpt_registry_deleteW(L"", L"first"), kKrResultError, "registry_delete of the empty key");
  r.expect(api.zpt_registry_readW(L"Toolkit/Checks", L"empty") != nullptr, "the empty key removed values");
  // Although the call names only "first", the whole key is expected to go; the next line looks for
  // "empty" to show it.
  r.code(api.zpt_registry_deleteW(L"Toolkit/Checks", L"first"), kKrResultNormal, "registry_delete");
  r.expect(!api.zpt_registry_readW(L"Toolkit/Checks", L"empty"), "registry_delete left a value of the key");
}

// The keys are the names a caller passes to Run, so renaming one here means renaming it there. All
// checks share one signature, and those that need no folder leave that parameter unnamed.
const std::map<std::string, std::function<void(CKrAPI&, const std::string&, Report&)>> kChecks = {
    {"findfile long path", findfileLongPath},     {"configuration stored", configurationStored},
    {"environment bounded", environmentBounded},  {"free variable", freeVariable},
    {"delete scope", deleteScope},                {"targets joined", targetsJoined},
    {"file sizes", fileSizes},                    {"replace refused", replaceRefused},
    {"replace modified", replaceModified},        {"remove all", removeAll},
    {"printer lists", printerLists},              {"support path case", supportPathCase},
    {"registry round trip", registryRoundTrip}};

class ToolkitChecksModule : public CZptToolkitChecks
{
public:
  void initApp() override {}
  void uninitApp() override {}
  std::string Run(CKrAPI& api, const std::string& check, const std::string& folder) override
  {
    const auto found = kChecks.find(check);
    // An unknown name gives a text and not an empty answer, so a misspelt check counts as a
    // failure.
    if (found == kChecks.end())
      return "no check named " + check;
    Report report;
    found->second(api, folder, report);
    return report.out.str();
  }
};
} // namespace

// Lets the module loader create the object. The class is local to this file, so callers reach it
// through its base CZptToolkitChecks.
ODRX_DEFINE_DYNAMIC_MODULE(ToolkitChecksModule)
