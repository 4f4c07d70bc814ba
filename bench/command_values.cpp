// COMMAND fed many values by a LISP program, in the built program as a
// script runs it: one PLINE and one LINE through (apply 'command ...) with
// N points, at several N, each timed by the program's clock (MILLISECS)
// around the call; the best of the runs. Running object snaps are off, as
// programs that draw set them (with them each point is also snapped against
// the curves under the aperture, the polyline being drawn among them). The
// time of a value should not grow with the values before it:
//   microseconds per point   time of N points / N
//   command_values [--points N] [--runs R] [--program PATH]
#include "BenchSupport.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace
{
const char* const kProgram = R"((defun feed (name n / pts i t0)
  (setq i 0 pts nil)
  (repeat n (setq pts (cons (list (float (rem i 1000)) (float (/ i 1000))) pts) i (1+ i)))
  (setq t0 (getvar "MILLISECS"))
  (apply 'command (append (list name) pts '("")))
  (princ (strcat "\nfed " name " " (itoa n) " " (itoa (- (getvar "MILLISECS") t0))))
  (princ)
)
(setvar "CMDECHO" 0)
(setvar "OSMODE" 0)
)";

bool writeText(const QString& path, const QByteArray& text)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// One run: the times in ms of each command and count, read from the log.
bool runOnce(const QString& program, const QString& script, const QString& log, const QProcessEnvironment& env,
             std::map<std::pair<QString, int>, double>& times)
{
  QFile::remove(log);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << script);
  if (!process.waitForFinished(900000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return false;
  QFile file(log);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QRegularExpression fed(QStringLiteral("^commandline\tfed (\\S+) (\\d+) (\\d+)$"));
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
  {
    const QRegularExpressionMatch match = fed.match(line);
    if (!match.hasMatch())
      continue;
    const auto key = std::make_pair(match.captured(1), match.captured(2).toInt());
    const double ms = match.captured(3).toDouble();
    times[key] = times.count(key) ? std::min(times[key], ms) : ms;
  }
  return true;
}
} // namespace

int main(int argc, char** argv)
{
  int points = 10000;
  int runs = 3;
  QString program = QStringLiteral(OMBREL_PROGRAM);
  for (int i = 1; i + 1 < argc; ++i)
  {
    if (std::strcmp(argv[i], "--points") == 0)
      points = std::max(10, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--runs") == 0)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--program") == 0)
      program = QString::fromLocal8Bit(argv[++i]);
  }
  QTemporaryDir home;
  bench::useFreshHome(home);
  const QString log = home.filePath(QStringLiteral("run.log"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("OMBREL_TEST_LOG"), log);

  const std::vector<int> counts{points / 10, points / 4, points};
  const QString lisp = home.filePath(QStringLiteral("feed.lsp"));
  QByteArray script = "(load \"" + lisp.toUtf8() + "\")\n";
  for (const char* name : {"_.PLINE", "_.LINE"})
    for (int n : counts)
      script += "(feed \"" + QByteArray(name) + "\" " + QByteArray::number(n) + ")\n";
  script += "_EXIT\nN\n";
  const QString scriptPath = home.filePath(QStringLiteral("feed.scr"));
  if (!writeText(lisp, kProgram) || !writeText(scriptPath, script))
    return 1;
  std::map<std::pair<QString, int>, double> times;
  for (int run = 0; run < runs; ++run)
    if (!runOnce(program, scriptPath, log, env, times))
    {
      std::printf("the run did not end with exit code 0\n");
      return 1;
    }
  std::printf("COMMAND fed N points by a LISP program, %s, offscreen (best of %d runs)\n",
              program.toLocal8Bit().constData(), runs);
  for (const char* name : {"_.PLINE", "_.LINE"})
  {
    const double first = times[std::make_pair(QString::fromLatin1(name), counts.front())] / counts.front();
    for (int n : counts)
    {
      const double ms = times[std::make_pair(QString::fromLatin1(name), n)];
      const double perPoint = ms * 1000.0 / n;
      std::printf("  %-8s %7d points %9.0f ms  %8.1f us a point  (%.2f times the first)\n", name, n, ms, perPoint,
                  first > 0 ? ms / n / first : 0.0);
    }
  }
  std::printf("  (the cost of a value stays when a point costs about the same at every size)\n");
  return 0;
}
