// The converter on the command line: exit statuses and messages.
#include "DxfFileTestSupport.h"

#include <csignal>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace dxffile;

namespace
{
// The path comes from a macro set at compile time, so the tests run the converter of the staged
// build and not one found on the search path.
const std::string kConverter = std::string(OMBREL_STAGE_DIR) + "/bin/dxfconvert";
const std::string kSamples = std::string(OMBREL_SHARED_DIR) + "/dxf/samples/";
const std::string kExamples = std::string(OMBREL_SHARED_DIR) + "/dxf/examples/";

// Line ends are stripped from the back first: "a\nb\r\n" becomes "a\nb", and the text after the
// last remaining newline is "b". Without that step the result for output ending in a newline would
// be empty. Text without a newline comes back whole, and empty text stays empty.
std::string lastLine(const std::string& text)
{
  std::string t = text;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r'))
    t.pop_back();
  return t.substr(t.rfind('\n') == std::string::npos ? 0 : t.rfind('\n') + 1);
}

// The arguments pass through the shell as they are, so callers quote each path themselves and only
// the program's path is quoted here. The result is the exit status, or -1 when the shell did not
// end normally.
int convert(const std::string& args, std::string& out, std::string& err)
{
  return run("'" + kConverter + "' " + args, out, err);
}

TEST(DxfConvert, ConvertsToEveryVersionAndKind)
{
  const struct
  {
    const char* option;
    // The row with no option expects AC1027, the same as --version 2013: that is the version the
    // converter picks when none is asked for.
    const char* version;
  } cases[] = {{"", "AC1027"},           {"--version R12", "AC1009"},  {"--version 2000", "AC1015"},
               {"--version 2004", "AC1018"}, {"--version 2007", "AC1021"}, {"--version 2010", "AC1024"},
               {"--version 2013", "AC1027"}, {"--version 2018 --binary", "AC1032"}};
  for (const auto& c : cases)
  {
    // The rounds share one output name, so from the second on the converter writes over the result
    // before. Neighbouring rows expect different versions, so a file left unchanged would be
    // noticed.
    const std::string target = tempDir() + "/converted.dxf";
    std::string out, err;
    ASSERT_EQ(convert("'" + kExamples + "insert_level_1.dxf' '" + target + "' " + c.option, out, err), 0)
        << c.option << ": " << err;
    EXPECT_NE(lastLine(out).find(" objects, "), std::string::npos) << out;
    EXPECT_NE(lastLine(out).find(" entities"), std::string::npos) << out;
    // Read without an audit, so the converted file also has to be one that needs no recovery;
    // otherwise an OdError ends the test.
    OdDbDatabasePtr db = readDrawing(readBytes(target));
    EXPECT_EQ(odDxfVersionOf(db), std::string(c.version)) << c.option;
  }
}

TEST(DxfConvert, RecoversWhenAskedOrWhenTheFileNeedsItAndPrintsTheRepairs)
{
  // The empty option is the case where the converter has to find out by itself that the file needs
  // recovery, since plain reading refuses this sample.
  for (const char* option : {"", "--recover"})
  {
    const std::string target = tempDir() + "/recovered.dxf";
    std::string out, err;
    ASSERT_EQ(convert("'" + kSamples + "duplicate_handles.dxf' '" + target + "' " + option, out, err), 0) << err;
    // The repairs are reported on standard error even though the status is 0, so a caller who
    // looks at the status alone does not see them.
    EXPECT_NE(err.find("duplicate handle"), std::string::npos) << err;
    EXPECT_NO_THROW(readDrawing(readBytes(target)));
  }
}

TEST(DxfConvert, SaysWhatAnOlderVersionCannotHold)
{
  const std::string target = tempDir() + "/r12.dxf";
  std::string out, err;
  // the conversion fails rather than drop them, and writes nothing
  EXPECT_EQ(convert("'" + kExamples + "hatches_1.dxf' '" + target + "' --version R12", out, err), 1) << err;
  // The 10 is the number of hatches in this sample, so replacing the sample means changing the
  // message expected here.
  EXPECT_NE(err.find("release 12 files cannot hold the drawing's HATCH entities (10)"), std::string::npos) << err;
  EXPECT_NE(::access(target.c_str(), F_OK), 0) << "a file was left";
  ASSERT_EQ(convert("'" + kExamples + "hatches_1.dxf' '" + target + "' --version 2000", out, err), 0) << err;
  EXPECT_EQ(err.find("cannot hold"), std::string::npos) << err;
}

// An existing output is written over as a file is: a file of one name
// keeps its mode, a link points where it did, a second name sees the
// drawing too; the bytes are those written to a new file.
TEST(DxfConvert, WritesOverAnExistingOutput)
{
  const std::string dir = tempDir();
  const std::string source = "'" + kExamples + "insert_level_1.dxf' ";
  std::string out, err;
  ASSERT_EQ(convert(source + "'" + dir + "/fresh.dxf'", out, err), 0) << err;
  // These bytes, written where no file was, are the measure for the three cases below: none may
  // differ by so much as a leftover tail of the old content.
  const std::string expected = readBytes(dir + "/fresh.dxf");
  const struct
  {
    const char* name;
    // A plain function pointer, which a lambda converts to only when it captures nothing. That is
    // why both paths are handed in as parameters.
    void (*prepare)(const std::string& path, const std::string& other);
    const char* other; // a second name the drawing is to be seen under, or ""
  } cases[] = {
    {"a file of one name, mode 0640",
     [](const std::string& path, const std::string&) {
       writeBytes(path, "old bytes, longer than nothing\n");
       ::chmod(path.c_str(), 0640);
     },
     ""},
    {"a link to a file",
     [](const std::string& path, const std::string& other) {
       writeBytes(other, "old bytes\n");
       // A failed ASSERT_ returns from this lambda only, not from the test. The lstat after the
       // call then stops the test, because the path was removed and not made again.
       ASSERT_EQ(::symlink(other.c_str(), path.c_str()), 0);
     },
     "linked.dxf"},
    {"a file of two names",
     [](const std::string& path, const std::string& other) {
       writeBytes(other, "old bytes\n");
       // Both names share one inode. A converter that put a new file in the place of the first
       // name would leave the old bytes under the second.
       ASSERT_EQ(::link(other.c_str(), path.c_str()), 0);
     },
     "second.dxf"},
  };
  for (const auto& c : cases)
  {
    const std::string path = dir + "/over.dxf";
    const std::string other = dir + "/" + c.other;
    ::unlink(path.c_str());
    // With an empty name, other is the folder's own path plus a slash, so it must be neither
    // unlinked here nor read below.
    if (*c.other)
      ::unlink(other.c_str());
    c.prepare(path, other);
    struct stat before;
    // lstat describes the link and not the file it names, so comparing the modes below also shows
    // that a link is still a link.
    ASSERT_EQ(::lstat(path.c_str(), &before), 0) << c.name;
    ASSERT_EQ(convert(source + "'" + path + "'", out, err), 0) << c.name << ": " << err;
    struct stat after;
    ASSERT_EQ(::lstat(path.c_str(), &after), 0) << c.name;
    EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
    EXPECT_EQ(readBytes(path), expected) << c.name;
    if (*c.other)
    {
      EXPECT_EQ(readBytes(other), expected) << c.name;
      // The inode is compared only where a second name exists. For a file of one name just the
      // mode and the bytes count, so replacing the file is allowed there.
      EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
    }
  }
}

TEST(DxfConvert, ExitStatusesAndMessages)
{
  const std::string target = tempDir() + "/out.dxf";
  const std::string garbage = tempDir() + "/garbage.dxf";
  writeBytes(garbage, "this is no drawing\n");
  const std::string dwg = tempDir() + "/drawing.dwg";
  // The count form of the constructor is needed to append zero bytes, as a literal would end at
  // the first one. The version mark in front is enough for the converter to answer with its DWG
  // message.
  writeBytes(dwg, std::string("AC1032") + std::string(128, '\0'));
  const struct
  {
    std::string args;
    // A command line that cannot be used gives 2, a conversion that was tried and failed gives 1.
    int status;
    std::string message; // in standard error
  } cases[] = {
    {"", 2, "usage"},
    {"'" + kSamples + "MODEL.dxf'", 2, "usage"},
    {"a.dxf b.dxf c.dxf", 2, "too many"},
    {"'" + kSamples + "MODEL.dxf' '" + target + "' --version 1999", 2, "--version"},
    {"'" + kSamples + "MODEL.dxf' '" + target + "' --fast", 2, "unknown option"},
    {"'" + tempDir() + "/missing.dxf' '" + target + "'", 1, "missing.dxf"},
    {"'" + garbage + "' '" + target + "'", 1, "garbage.dxf: line 1"},
    {"'" + dwg + "' '" + target + "'", 1, "drawing.dwg\": the DWG format is not available"},
    {"'" + kSamples + "MODEL.dxf' '/nonexistent/folder/out.dxf'", 1, "/nonexistent/folder/out.dxf"},
    {"'" + kSamples + "MODEL.dxf' '" + tempDir() + "/out.dwg'", 1, "DWG"},
  };
  for (const auto& c : cases)
  {
    std::string out, err;
    EXPECT_EQ(convert(c.args, out, err), c.status) << c.args << ": " << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.args << ": " << err;
  }
  EXPECT_NE(::access((tempDir() + "/out.dwg").c_str(), F_OK), 0) << "a file was written under a DWG name";
}
}

namespace
{
// A FIFO nobody else opens: reading or writing it would wait for ever.
TEST(DxfConvert, AFifoIsRefusedAtOnceWithAMessage)
{
  const std::string fifo = tempDir() + "/pipe.dxf";
  ::unlink(fifo.c_str());
  // mkfifo fails on a name that already exists, hence the unlink before it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string target = tempDir() + "/from-pipe.dxf";
  const struct
  {
    const char* name;
    std::string args;
    std::string message;
  } cases[] = {
    {"as IN", "'" + fifo + "' '" + target + "'", fifo + ": not a regular file"},
    {"as OUT", "'" + kExamples + "insert_level_1.dxf' '" + fifo + "'", fifo + ": cannot write the file"},
  };
  for (const auto& c : cases)
  {
    std::string out, err;
    // A run that waits is ended by the time limit, with status 137.
    EXPECT_EQ(run("timeout -s KILL 60 '" + kConverter + "' " + c.args, out, err), 1) << c.name << ": " << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.name << ": " << err;
  }
  EXPECT_NE(::access(target.c_str(), F_OK), 0) << "nothing is written from a FIFO";
  ::unlink(fifo.c_str());
}
}

namespace
{
// A drawing of many lines, written as text: its conversion takes long
// enough to be ended while it writes.
std::string manyLines(int count)
{
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  // Line i runs from (i, 0, 0) to (i, 1, 0), so no two lines are equal.
  for (int i = 0; i < count; ++i)
    text += "0\nLINE\n8\n0\n10\n" + std::to_string(i) + "\n20\n0\n30\n0\n11\n" + std::to_string(i) + "\n21\n1\n31\n0\n";
  return text + "0\nENDSEC\n0\nEOF\n";
}

// The names in the folder that begin with the prefix.
std::vector<std::string> namesLike(const std::string& dir, const std::string& prefix)
{
  std::string out, err;
  run("ls -a '" + dir + "'", out, err);
  std::vector<std::string> names;
  // Each name ends at a newline: for "a\nb\n" the loop takes 0 to 1, then 2 to 3, and stops at 4,
  // where no newline follows.
  for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
    if (out.compare(at, prefix.size(), prefix) == 0)
      names.push_back(out.substr(at, end - at));
  return names;
}

// A conversion that fails (the refusal of an older version) or is ended
// while it writes (SIGTERM, SIGKILL) leaves an existing OUT as it was, byte
// for byte, also the file a link names; nothing is left beside it but for
// a kill.
TEST(DxfConvert, AFailedOrEndedConversionLeavesAnExistingOutputAsItWas)
{
  // A folder of its own, emptied first, so that the listing below shows only what this test and
  // its converter runs put there.
  const std::string dir = tempDir() + "/kept";
  std::string out, err;
  run("rm -rf '" + dir + "' && mkdir -p '" + dir + "'", out, err);
  const std::string large = dir + "/large.dxf";
  writeBytes(large, manyLines(300000));
  const std::string old = "the drawing of yesterday\n";
  const struct
  {
    const char* name;
    bool link;      // OUT a link to the file
    int signal;     // 0: the R12 refusal
  } cases[] = {
      {"refused, a file", false, 0},
      {"refused, a link", true, 0},
      {"terminated", false, SIGTERM},
      {"killed", false, SIGKILL},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const std::string file = dir + "/out.dxf";
    // Without a link both paths are the same, and the second unlink below simply finds nothing to
    // remove.
    const std::string path = c.link ? dir + "/link.dxf" : file;
    ::unlink(file.c_str());
    ::unlink(path.c_str());
    writeBytes(file, old);
    ::chmod(file.c_str(), 0640);
    if (c.link)
      ASSERT_EQ(::symlink(file.c_str(), path.c_str()), 0);
    if (c.signal == 0)
      EXPECT_EQ(convert("'" + kExamples + "hatches_1.dxf' '" + path + "' --version R12", out, err), 1) << err;
    else
    {
      // Ended once the file beside OUT appears.
      const std::string command = "'" + kConverter + "' '" + large + "' '" + path + "' & p=$!; i=0; " +
                                  "while ! ls '" + dir + "' | grep -q dxfconvert && [ $i -lt 6000 ]; do " +
                                  "sleep 0.01; i=$((i + 1)); done; kill -" + std::to_string(c.signal) + " $p; wait $p";
      // The shell's wait gives 128 plus the signal for a child ended by one: 143 for SIGTERM, 137
      // for SIGKILL. A conversion finished before the signal would give its own status and fail
      // here. The loop looks at most 6000 times with 0.01 s between, so it gives up after about a
      // minute.
      EXPECT_EQ(run(command, out, err), 128 + c.signal) << err;
    }
    EXPECT_EQ(readBytes(file), old);
    struct stat st;
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_EQ(S_ISLNK(st.st_mode), c.link);
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // A killed process gets no chance to clean up, so exactly one file beside OUT is expected
    // then. The dot at the end of the prefix keeps out.dxf itself out of the count.
    EXPECT_EQ(namesLike(dir, "out.dxf.").size(), c.signal == SIGKILL ? 1u : 0u);
    for (const std::string& left : namesLike(dir, "out.dxf."))
      ::unlink((dir + "/" + left).c_str());
  }
}
}
