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
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct Figure
{
  double ms = -1;
  long maxRssKb = -1;
  int failures = 0;
};

Figure medianOf(const std::vector<std::string>& argv, const std::vector<std::string>& env, int runs)
{
  std::vector<double> times;
  std::vector<long> rss;
  Figure figure;
  for (int i = 0; i < runs; ++i)
  {
    const Run run = measure(argv, env);
    if (run.status != 0)
      ++figure.failures;
    times.push_back(run.ms);
    rss.push_back(run.maxRssKb);
  }
  std::sort(times.begin(), times.end());
  std::sort(rss.begin(), rss.end());
  figure.ms = times[times.size() / 2];
  figure.maxRssKb = rss[rss.size() / 2];
  return figure;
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
  auto run = [&](const QString& script) {
    return medianOf({program, "-nologo", "-b", script.toStdString()}, env, runs);
  };
  measure({program, "-nologo", "-b", s.empty.toStdString()}, env); // seeds the user's folders
  const Figure base = run(s.empty), draw = run(s.drawOnly), save = run(s.drawSave), undo = run(s.drawUndo);
  const Figure none = run(s.editOne), all = run(s.edits), editsUndo = run(s.editsUndo);
  const int failures = base.failures + draw.failures + save.failures + undo.failures + none.failures +
                       all.failures + editsUndo.failures;

  std::printf("%d LINE commands through a script, %s, offscreen (median of %d runs)\n", lines, program.c_str(), runs);
  printLineFigures(lines, base, draw, save, undo);
  std::printf("%d edits of one picked line through a script, alternating MOVE and COPY\n", edits);
  printEditFigures(edits, none, all, editsUndo);
  if (failures)
    std::printf("  %d runs did not end with exit code 0\n", failures);
  return failures ? 1 : 0;
}
