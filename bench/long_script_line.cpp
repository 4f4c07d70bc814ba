// Very long script lines, each script run as a whole process (ombrel
// -nologo -b script): a word of W characters (an unknown command) and one
// LINE with P points on a single line, each at two sizes so that the rate
// shows whether the time grows in proportion (start-up drops out of the
// difference to an empty script):
//   characters per second   W / (time of the word - time of an empty script)
//   points per second       P / (time of P points - time of an empty script)
//   long_script_line [--word W] [--points P] [--runs R] [--program PATH]
#include "BenchSupport.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The end of every script: leaves without saving.
const QByteArray kLeave = "_EXIT\nN\n";

bool writeText(const QString& path, const QByteArray& text)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

QByteArray wordScript(int characters) { return QByteArray(characters, 'W') + "\n" + kLeave; }

QByteArray pointScript(int points)
{
  QByteArray line = "_LINE";
  line.reserve(points * 8 + 16);
  for (int i = 0; i < points; ++i)
    line += ' ' + QByteArray::number(i % 1000) + ',' + QByteArray::number(i / 1000);
  return line + "\n\n" + kLeave;
}

// The median time of runs of the script in ms; negative when a run failed.
double medianRun(const QString& program, const QString& script, const QProcessEnvironment& env, int runs)
{
  std::vector<double> times;
  for (int i = 0; i < runs; ++i)
  {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << script);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
      return -1;
    times.push_back(double(timer.elapsed()));
  }
  return bench::median(times);
}

struct Size
{
  const char* what;
  int count;
  QByteArray (*make)(int);
};

void printRate(const Size& size, double ms, double baseMs)
{
  const double netMs = ms - baseMs;
  const double perSecond = netMs > 0 ? size.count * 1000.0 / netMs : 0;
  std::printf("  %-24s %9d  %9.0f ms   %12.0f per second\n", size.what, size.count, ms, perSecond);
}
} // namespace

int main(int argc, char** argv)
{
  int word = 1 << 20;
  int points = 100000;
  int runs = 3;
  QString program = QStringLiteral(OMBREL_PROGRAM);
  for (int i = 1; i + 1 < argc; ++i)
  {
    if (std::strcmp(argv[i], "--word") == 0)
      word = std::max(2, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--points") == 0)
      points = std::max(2, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--runs") == 0)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--program") == 0)
      program = QString::fromLocal8Bit(argv[++i]);
  }
  QTemporaryDir home;
  bench::useFreshHome(home);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // An unknown word ends its script before _EXIT: the program leaves once idle.
  env.insert(QStringLiteral("OMBREL_TEST_LOG"), home.filePath(QStringLiteral("run.log")));
  env.insert(QStringLiteral("OMBREL_TEST_EXIT_WHEN_IDLE"), QStringLiteral("1"));

  const QString empty = home.filePath(QStringLiteral("empty.scr"));
  if (!writeText(empty, kLeave))
    return 1;
  medianRun(program, empty, env, 1); // seeds the user's folders
  const double baseMs = medianRun(program, empty, env, runs);
  std::printf("Very long script lines, %s, offscreen (median of %d runs)\n", program.toLocal8Bit().constData(), runs);
  std::printf("  %-24s %9s  %9.0f ms\n", "empty script", "", baseMs);
  const Size sizes[] = {
      {"one word, characters", word / 2, &wordScript},  {"one word, characters", word, &wordScript},
      {"one line, points", points / 2, &pointScript}, {"one line, points", points, &pointScript},
  };
  int failures = 0;
  for (const Size& size : sizes)
  {
    const QString script = home.filePath(QStringLiteral("long.scr"));
    if (!writeText(script, size.make(size.count)))
      return 1;
    const double ms = medianRun(program, script, env, runs);
    if (ms < 0)
    {
      ++failures;
      std::printf("  %-24s %9d  did not end with exit code 0\n", size.what, size.count);
      continue;
    }
    printRate(size, ms, baseMs);
  }
  std::printf("  (linear when the rate of the larger size is about that of the smaller)\n");
  return failures ? 1 : 0;
}
