// Commands typed through a script: N LINE commands into a new drawing, saved,
// then undone, and M edits of one picked line (MOVE and COPY in turn), then
// undone, each run as a whole process (ombrel -nologo -b script).
// The figures come from differences between runs, so that start-up and
// shut-down drop out:
//   commands per second   N / (time of N lines - time of an empty script)
//   undo of all N         time with "UNDO N" - time without it
//   memory per command    (peak RSS of N lines - peak RSS of none) / N
//   time per edit         (time of M edits - time of the line alone) / M
//   command_script [--lines N] [--edits M] [--runs R] [--program PATH]
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

struct Run
{
  double ms = -1;
  double cpuMs = -1; // user and system time of the process
  long maxRssKb = -1;
  int status = -1;
};

Run measure(const std::vector<std::string>& argv, const std::vector<std::string>& env)
{
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0)
  {
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0)
    {
      dup2(devNull, 1);
      dup2(devNull, 2);
    }
    for (const std::string& e : env)
      putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv)
      args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  Run run;
  int status = 0;
  struct rusage usage = {};
  wait4(pid, &status, 0, &usage);
  run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.maxRssKb = usage.ru_maxrss;
  run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct Figure
{
  double ms = -1;
  double cpuMs = -1;
  long maxRssKb = -1;
  int failures = 0;
};

// Runs every script once per round, the scripts taking turns, so that a
// change of the machine's load falls on all of them alike; a script's figure
// is the best of its rounds (the load and the disk's syncs at the end of a run
// only ever add time), its peak resident size the median.
std::vector<Figure> mediansOf(const std::vector<std::vector<std::string>>& argvs, const std::vector<std::string>& env,
                              int runs)
{
  std::vector<std::vector<double>> times(argvs.size()), cpu(argvs.size());
  std::vector<std::vector<long>> rss(argvs.size());
  std::vector<Figure> figures(argvs.size());
  for (int i = 0; i < runs; ++i)
    for (size_t k = 0; k < argvs.size(); ++k)
    {
      const Run run = measure(argvs[k], env);
      if (run.status != 0)
        ++figures[k].failures;
      times[k].push_back(run.ms);
      cpu[k].push_back(run.cpuMs);
      rss[k].push_back(run.maxRssKb);
    }
  for (size_t k = 0; k < argvs.size(); ++k)
  {
    std::sort(times[k].begin(), times[k].end());
    std::sort(rss[k].begin(), rss[k].end());
    figures[k].ms = times[k].front();
    figures[k].cpuMs = *std::min_element(cpu[k].begin(), cpu[k].end());
    figures[k].maxRssKb = rss[k][rss[k].size() / 2];
  }
  return figures;
}

bool writeText(const QString& path, const QByteArray& text)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// The end of every script: leaves without saving where a drawing is still
// changed (the answer is not read when nothing asks).
const QByteArray kLeave = "_EXIT\nN\n";

bool writeScript(const QString& path, int lines, const QString& saveAs, bool undoAll)
{
  QByteArray text;
  text.reserve(lines * 40 + 200);
  for (int i = 0; i < lines; ++i)
  {
    const int x = i % 1000, y = i / 1000;
    text += "LINE " + QByteArray::number(x) + "," + QByteArray::number(y) + " " + QByteArray::number(x + 0.5) + "," +
            QByteArray::number(y + 0.75) + "\n\n";
  }
  if (!saveAs.isEmpty())
    text += "_SAVEAS 2018 \"" + saveAs.toUtf8() + "\"\n";
  if (undoAll)
    text += "_UNDO " + QByteArray::number(lines) + "\n";
  return writeText(path, text + kLeave);
}

// One line, then edits of it picked by a point: MOVE up, COPY far away, MOVE
// back down, COPY far away again, and so on; undoAll undoes every edit.
bool writeEditScript(const QString& path, int edits, bool undoAll)
{
  QByteArray text = "LINE 0,0 10,0\n\n";
  text.reserve(edits * 40 + 200);
  for (int i = 0; i < edits; ++i)
  {
    const bool up = (i / 2) % 2 == 0; // where the line is now: y 0 or y 1
    const QByteArray y = (i % 2 == 0) == up ? "0" : "1";
    if (i % 2 == 0)
      text += "MOVE 5," + y + "\n\n0," + y + " 0," + (y == "0" ? "1" : "0") + "\n";
    else
      text += "COPY 5," + y + "\n\n0,0 " + QByteArray::number(1000 + (i % 200) * 12) + "," +
              QByteArray::number(1000 + (i / 200) * 2) + "\n\n";
  }
  if (undoAll)
    text += "_UNDO " + QByteArray::number(edits) + "\n";
  return writeText(path, text + kLeave);
}

struct Scripts
{
  QString empty, drawOnly, drawSave, drawUndo, editOne, edits, editsUndo, saved;
};

bool writeScripts(const QDir& dir, int lines, int edits, Scripts& s)
{
  s.empty = dir.filePath(QStringLiteral("empty.scr"));
  s.drawOnly = dir.filePath(QStringLiteral("draw.scr"));
  s.drawSave = dir.filePath(QStringLiteral("save.scr"));
  s.drawUndo = dir.filePath(QStringLiteral("undo.scr"));
  s.editOne = dir.filePath(QStringLiteral("edit-none.scr"));
  s.edits = dir.filePath(QStringLiteral("edits.scr"));
  s.editsUndo = dir.filePath(QStringLiteral("edits-undo.scr"));
  s.saved = dir.filePath(QStringLiteral("lines.dxf"));
  return writeScript(s.empty, 0, QString(), false) && writeScript(s.drawOnly, lines, QString(), false) &&
         writeScript(s.drawSave, lines, s.saved, false) && writeScript(s.drawUndo, lines, s.saved, true) &&
         writeEditScript(s.editOne, 0, false) && writeEditScript(s.edits, edits, false) &&
         writeEditScript(s.editsUndo, edits, true);
}

const char* verdict(bool met) { return met ? "met" : "NOT met"; }

void printLineFigures(int lines, const Figure& base, const Figure& draw, const Figure& save, const Figure& undo)
{
  const double drawMs = draw.ms - base.ms;
  const double perSecond = drawMs > 0 ? lines * 1000.0 / drawMs : 0;
  const double saveMs = save.ms - draw.ms;
  const double undoMs = undo.ms - save.ms;
  const double bytesPerCommand = double(draw.maxRssKb - base.maxRssKb) * 1024.0 / lines;
  std::printf("  empty script run        %8.1f ms   peak RSS %8ld KB\n", base.ms, base.maxRssKb);
  std::printf("  %d lines              %8.1f ms   peak RSS %8ld KB\n", lines, draw.ms, draw.maxRssKb);
  std::printf("  commands per second     %8.0f        (target at least 10000: %.2f of it, %s)\n", perSecond,
              perSecond / 10000.0, verdict(perSecond >= 10000));
  const double drawCpuMs = draw.cpuMs - base.cpuMs;
  std::printf("  per second of CPU time  %8.0f        (the process's user and system time, no waits)\n",
              drawCpuMs > 0 ? lines * 1000.0 / drawCpuMs : 0);
  std::printf("  save as DXF 2018        %8.1f ms\n", saveMs);
  std::printf("  undo of all %d       %8.1f ms   (target under 1000 ms: %.2f of it, %s)\n", lines, undoMs,
              undoMs / 1000.0, verdict(undoMs < 1000));
  std::printf("  memory per command      %8.0f B    (target under 2048 B: %.2f of it, %s)\n", bytesPerCommand,
              bytesPerCommand / 2048.0, verdict(bytesPerCommand < 2048));
}

void printEditFigures(int edits, const Figure& none, const Figure& all, const Figure& undo)
{
  const double perEdit = (all.ms - none.ms) / edits;
  const double undoMs = undo.ms - all.ms;
  std::printf("  one line, no edits      %8.1f ms\n", none.ms);
  std::printf("  %d MOVE and COPY     %8.1f ms\n", edits, all.ms);
  std::printf("  one edit                %8.3f ms   (target under 0.2 ms: %.2f of it, %s)\n", perEdit,
              perEdit / 0.2, verdict(perEdit < 0.2));
  std::printf("  one edit, CPU time      %8.3f ms\n", (all.cpuMs - none.cpuMs) / edits);
  std::printf("  undo of all %d       %8.1f ms   (target under 1000 ms: %.2f of it, %s)\n", edits, undoMs,
              undoMs / 1000.0, verdict(undoMs < 1000));
}
} // namespace

int main(int argc, char** argv)
{
  int lines = 10000;
  int edits = 10000;
  int runs = 3;
  std::string program = OMBREL_PROGRAM;
  for (int i = 1; i + 1 < argc; ++i)
  {
    if (std::strcmp(argv[i], "--lines") == 0)
      lines = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--edits") == 0)
      edits = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--runs") == 0)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--program") == 0)
      program = argv[++i];
  }

  QTemporaryDir home;
  const std::string root = home.path().toStdString();
  for (const char* sub : {"/config", "/data", "/cache", "/runtime"})
    mkdir((root + sub).c_str(), 0700);
  const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen",
                                        "HOME=" + root,
                                        "XDG_CONFIG_HOME=" + root + "/config",
                                        "XDG_DATA_HOME=" + root + "/data",
                                        "XDG_CACHE_HOME=" + root + "/cache",
                                        "XDG_RUNTIME_DIR=" + root + "/runtime"};
  Scripts s;
  if (!writeScripts(QDir(home.path()), lines, edits, s))
  {
    std::fprintf(stderr, "cannot write the scripts in %s\n", root.c_str());
    return 1;
  }
  std::vector<std::vector<std::string>> argvs;
  for (const QString* script : {&s.empty, &s.drawOnly, &s.drawSave, &s.drawUndo, &s.editOne, &s.edits, &s.editsUndo})
    argvs.push_back({program, "-nologo", "-b", script->toStdString()});
  measure(argvs.front(), env); // seeds the user's folders
  const std::vector<Figure> f = mediansOf(argvs, env, runs);
  const Figure &base = f[0], &draw = f[1], &save = f[2], &undo = f[3], &none = f[4], &all = f[5], &editsUndo = f[6];
  int failures = 0;
  for (const Figure& figure : f)
    failures += figure.failures;

  std::printf("%d LINE commands through a script, %s, offscreen (best of %d rounds, the scripts taking turns)\n", lines, program.c_str(), runs);
  printLineFigures(lines, base, draw, save, undo);
  std::printf("%d edits of one picked line through a script, alternating MOVE and COPY\n", edits);
  printEditFigures(edits, none, all, editsUndo);
  if (failures)
    std::printf("  %d runs did not end with exit code 0\n", failures);
  return failures ? 1 : 0;
}
