// Commands typed through a script: N LINE commands into a new drawing, saved,
// then undone, each run as a whole process (ombrel -nologo -b script).
// The figures come from differences between runs, so that start-up and
// shut-down drop out:
//   commands per second   N / (time of N lines - time of an empty script)
//   undo of all N         time with "UNDO N" - time without it
//   memory per command    (peak RSS of N lines - peak RSS of none) / N
//   command_script [--lines N] [--runs R] [--program PATH]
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

bool writeScript(const QString& path, int lines, const QString& saveAs, bool undoAll)
{
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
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
  // Leaves without saving where a drawing is still changed (the answer is
  // not read when nothing asks).
  text += "_EXIT\nN\n";
  return file.write(text) == text.size();
}
} // namespace

int main(int argc, char** argv)
{
  int lines = 10000;
  int runs = 3;
  std::string program = OMBREL_PROGRAM;
  for (int i = 1; i + 1 < argc; ++i)
  {
    if (std::strcmp(argv[i], "--lines") == 0)
      lines = std::max(1, std::atoi(argv[++i]));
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
  const QDir dir(home.path());
  const QString empty = dir.filePath(QStringLiteral("empty.scr"));
  const QString drawOnly = dir.filePath(QStringLiteral("draw.scr"));
  const QString drawSave = dir.filePath(QStringLiteral("save.scr"));
  const QString drawUndo = dir.filePath(QStringLiteral("undo.scr"));
  const QString saved = dir.filePath(QStringLiteral("lines.dxf"));
  if (!writeScript(empty, 0, QString(), false) || !writeScript(drawOnly, lines, QString(), false) ||
      !writeScript(drawSave, lines, saved, false) || !writeScript(drawUndo, lines, saved, true))
  {
    std::fprintf(stderr, "cannot write the scripts in %s\n", root.c_str());
    return 1;
  }

  auto run = [&](const QString& script) {
    return medianOf({program, "-nologo", "-b", script.toStdString()}, env, runs);
  };
  measure({program, "-nologo", "-b", empty.toStdString()}, env); // seeds the user's folders
  const Figure base = run(empty);
  const Figure draw = run(drawOnly);
  const Figure save = run(drawSave);
  const Figure undo = run(drawUndo);
  const int failures = base.failures + draw.failures + save.failures + undo.failures;

  const double drawMs = draw.ms - base.ms;
  const double perSecond = drawMs > 0 ? lines * 1000.0 / drawMs : 0;
  const double saveMs = save.ms - draw.ms;
  const double undoMs = undo.ms - save.ms;
  const double bytesPerCommand = double(draw.maxRssKb - base.maxRssKb) * 1024.0 / lines;

  std::printf("%d LINE commands through a script, %s, offscreen (median of %d runs)\n", lines, program.c_str(), runs);
  std::printf("  empty script run        %8.1f ms   peak RSS %8ld KB\n", base.ms, base.maxRssKb);
  std::printf("  %d lines              %8.1f ms   peak RSS %8ld KB\n", lines, draw.ms, draw.maxRssKb);
  std::printf("  commands per second     %8.0f        (target at least 5000: %s)\n", perSecond,
              perSecond >= 5000 ? "met" : "NOT met");
  std::printf("  save as DXF 2018        %8.1f ms\n", saveMs);
  std::printf("  undo of all %d       %8.1f ms   (target under 1000 ms: %s)\n", lines, undoMs,
              undoMs < 1000 ? "met" : "NOT met");
  std::printf("  memory per command      %8.0f B    (target under 2048 B: %s)\n", bytesPerCommand,
              bytesPerCommand < 2048 ? "met" : "NOT met");
  if (failures)
    std::printf("  %d runs did not end with exit code 0\n", failures);
  return failures ? 1 : 0;
}
