#include <kernel/KrAccessors.h>
#include <kernel/KrFileReplacement.h>
#include <kernel/KrOwnFolder.h>
#include <kernel/KrSystemServices.h>

#include <QCoreApplication>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <climits>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace
{
QByteArray native(const QString& path) { return QFile::encodeName(path); }

// How long a replacement waits for another one in the same folder before it
// goes on without.
constexpr int kFolderWaitMs = 10000;
// Links followed at most, as the system does.
constexpr int kMaxLinks = 40;

// Copies the whole of one descriptor into another; false with errno set.
bool copyAll(int from, int to)
{
  char buffer[65536];
  for (;;)
  {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got == 0)
      return true;
    if (got < 0)
    {
      if (errno == EINTR)
        continue;
      return false;
    }
    for (ssize_t done = 0; done < got;)
    {
      const ssize_t put = ::write(to, buffer + done, size_t(got - done));
      if (put < 0 && errno != EINTR)
        return false;
      done += put > 0 ? put : 0;
    }
  }
}

// A rename that refuses to replace anything; where the file system cannot
// tell, a plain rename.
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
#ifdef RENAME_NOREPLACE
  const int done = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
  if (done == 0 || (errno != EINVAL && errno != ENOSYS))
    return done;
#endif
  return std::rename(from.constData(), to.constData());
}

// The new file gets the target's mode and group; where the group cannot be
// given, the group has no rights at all.
void takeModeOf(int fd, const struct stat& like)
{
  mode_t mode = like.st_mode & 0777;
  struct stat own;
  if (::fstat(fd, &own) == 0 && own.st_gid != like.st_gid && ::fchown(fd, uid_t(-1), like.st_gid) != 0)
    mode &= ~mode_t(070);
  ::fchmod(fd, mode);
}
} // namespace

CKrFileReplacement::CKrFileReplacement(const QString& target) : m_target(target)
{
  struct stat st;
  m_existed = ::lstat(native(target).constData(), &st) == 0;
  if (m_existed)
  {
    m_device = st.st_dev;
    m_inode = st.st_ino;
  }
}

CKrFileReplacement::~CKrFileReplacement()
{
  Discard();
  Release();
}

QString CKrFileReplacement::UniqueName(const QString& path)
{
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QString tail;
  for (int i = 0; i < 12; ++i)
    tail += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))]);
  return path + QLatin1Char('.') + tail + QLatin1Char('-') + QString::number(qint64(::getpid())) +
         QStringLiteral(".tmp");
}

int CKrFileReplacement::RemoveStale(const QString& path)
{
  const QFileInfo info(path);
  const QRegularExpression pattern(QLatin1Char('^') + QRegularExpression::escape(info.fileName()) +
                                   QStringLiteral("\\.[A-Za-z0-9]{12}-([0-9]{1,10})\\.tmp$"));
  const QDir folder(info.absolutePath());
  int removed = 0;
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
  {
    const QRegularExpressionMatch match = pattern.match(name);
    const qint64 pid = match.hasMatch() ? match.captured(1).toLongLong() : 0;
    if (pid <= 0 || pid > INT_MAX || pid == qint64(::getpid()))
      continue;
    // A process of any user under that id may still be writing it.
    if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
      continue;
    const QByteArray file = native(folder.filePath(name));
    struct stat st;
    if (::lstat(file.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::unlink(file.constData()) == 0)
      ++removed;
  }
  return removed;
}

QString CKrFileReplacement::LinkTarget(const QString& path)
{
  QString current = path;
  for (int hop = 0; hop < kMaxLinks; ++hop)
  {
    struct stat st;
    if (::lstat(native(current).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
      return current;
    // Another user's link is no name of the user's file.
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
      return path;
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(native(current).constData(), buffer, sizeof buffer);
    if (length <= 0 || size_t(length) >= sizeof buffer)
      return path;
    const QString next = QFile::decodeName(QByteArray(buffer, int(length)));
    current = QFileInfo(next).isAbsolute() ? next : QFileInfo(current).absolutePath() + QLatin1Char('/') + next;
  }
  return path;
}

bool CKrFileReplacement::IsSpecialFile(const QString& path)
{
  // (a folder is left to the replacement, which says what is in the way)
  struct stat st;
  return ::stat(native(path).constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

QString CKrFileReplacement::LockFolder()
{
  const struct passwd* entry = ::getpwuid(::geteuid());
  return LockFolderIn(QStringLiteral("/tmp"), entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString());
}

QString CKrFileReplacement::LockFolderIn(const QString& base, const QString& home)
{
  // Named by the user's id, not by anything of the environment, so that every
  // session of the user meets there; one that another user made is not taken.
  const QString folder = QStringLiteral("%1/.ombrel-saves-%2").arg(base).arg(qulonglong(::geteuid()));
  QString why;
  if (KrMakeOwnFolder(folder, &why))
    return folder;
  // Then the user's own cache folder, found as every session finds it.
  const QString own = home.isEmpty() ? QString() : home + QStringLiteral("/.cache/ombrel-saves");
  const bool kept = !own.isEmpty() && KrMakeOwnFolder(own);
  static std::atomic<bool> told{false};
  if (!told.exchange(true))
  {
    const QString text =
        kept ? QCoreApplication::translate("CKrFileReplacement", "The folder of the save locks cannot be had (%1); "
                                                                 "the locks are kept in %2.")
                   .arg(why, QDir::toNativeSeparators(own))
             : QCoreApplication::translate("CKrFileReplacement", "The folder of the save locks cannot be had (%1); "
                                                                 "saves of one folder are not kept apart.")
                   .arg(why);
    const QByteArray bytes = (text + QLatin1Char('\n')).toLocal8Bit();
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, bytes.constData(), size_t(bytes.size()));
    if (CKrSystemServices* hub = GetKrSystemServices())
      hub->WriteLine(CKrString(text));
  }
  return kept ? own : QString();
}

int CKrFileReplacement::CreateBeside(const QString& path, const QString& like, QString& made)
{
  // The mode of the file a chain of links ends in, also where the chain is
  // not the user's own and only its first link is replaced.
  struct stat model;
  const bool regular = !like.isEmpty() && ::stat(native(like).constData(), &model) == 0 && S_ISREG(model.st_mode);
  for (int attempt = 0; attempt < 100; ++attempt)
  {
    const QString name = UniqueName(path);
    // Private at first; the target's own mode once the group is right.
    const int fd = ::open(native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          regular ? 0600 : 0666);
    if (fd < 0 && errno == EEXIST)
      continue;
    if (fd >= 0)
    {
      made = name;
      if (regular)
        takeModeOf(fd, model);
    }
    return fd;
  }
  errno = EEXIST;
  return -1;
}

bool CKrFileReplacement::Create(const QString& like)
{
  Discard();
  RemoveStale(m_target);
  m_fd = CreateBeside(m_target, !like.isEmpty() ? like : m_existed ? m_target : QString(), m_temporary);
  if (m_fd < 0)
  {
    m_error = errno;
    m_temporary.clear();
    return false;
  }
  struct stat st;
  ::fstat(m_fd, &st);
  m_newDevice = st.st_dev;
  m_newInode = st.st_ino;
  return true;
}

int CKrFileReplacement::TakeDescriptor()
{
  const int fd = m_fd;
  m_fd = -1;
  return fd;
}

bool CKrFileReplacement::StillOurs() const
{
  struct stat st;
  return !m_temporary.isEmpty() && ::lstat(native(m_temporary).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
         st.st_dev == m_newDevice && st.st_ino == m_newInode;
}

bool CKrFileReplacement::TargetUnchanged() const
{
  struct stat st;
  if (::lstat(native(m_target).constData(), &st) != 0)
    return !m_existed && errno == ENOENT;
  return m_existed && st.st_dev == m_device && st.st_ino == m_inode;
}

// Another replacement in the folder waits until this one has let go. The lock
// is a file of the user's own folder, named by the target folder's device and
// inode: nobody else can take it and make the save wait.
bool CKrFileReplacement::HoldFolder()
{
  if (m_folder >= 0)
    return true;
  struct stat st;
  if (::stat(native(QFileInfo(m_target).absolutePath()).constData(), &st) != 0)
    return false;
  const QString locks = LockFolder();
  if (locks.isEmpty())
    return false;
  const QString lock =
      QStringLiteral("%1/%2-%3.lock").arg(locks).arg(qulonglong(st.st_dev)).arg(qulonglong(st.st_ino));
  m_folder = ::open(native(lock).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (m_folder < 0)
    return false;
  QElapsedTimer waited;
  waited.start();
  while (::flock(m_folder, LOCK_EX | LOCK_NB) != 0)
  {
    if (waited.elapsed() > kFolderWaitMs)
      return false;
    QThread::msleep(10);
  }
  return true;
}

void CKrFileReplacement::Release()
{
  if (m_folder < 0)
    return;
  ::flock(m_folder, LOCK_UN);
  ::close(m_folder);
  m_folder = -1;
}

// The previous file under a second name of its own (a copy where the file
// system takes no second name), then moved over the backup name.
bool CKrFileReplacement::KeepBackup(const QString& backup)
{
  // A link left as the target is another user's: it is replaced, not
  // followed, and the file it names stays as it is; a backup of it would be
  // a link that user can point anywhere.
  struct stat st;
  if (::lstat(native(m_target).constData(), &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  RemoveStale(backup);
  QString second = UniqueName(backup);
  if (::link(native(m_target).constData(), native(second).constData()) != 0)
  {
    const int from = ::open(native(m_target).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (from < 0)
      return false;
    const int to = CreateBeside(backup, m_target, second);
    const bool copied = to >= 0 && copyAll(from, to) && ::fsync(to) == 0;
    ::close(from);
    if (to >= 0)
      ::close(to);
    if (!copied)
    {
      if (to >= 0)
        ::unlink(native(second).constData());
      return false;
    }
  }
  if (std::rename(native(second).constData(), native(backup).constData()) == 0)
    return true;
  ::unlink(native(second).constData());
  return false;
}

CKrFileReplacement::Result CKrFileReplacement::Commit(const QString& backup, bool (*stillFree)(const QString&))
{
  if (!StillOurs())
    return kNewFileChanged;
  HoldFolder();
  if (!TargetUnchanged() || (stillFree && !stillFree(m_target)))
    return kTargetChanged;
  if (m_existed && !backup.isEmpty())
    KeepBackup(backup);
  const int moved = m_existed ? std::rename(native(m_temporary).constData(), native(m_target).constData())
                              : renameNoReplace(native(m_temporary), native(m_target));
  if (moved != 0)
  {
    m_error = errno;
    return m_error == EEXIST ? kTargetChanged : kSystemError;
  }
  m_replaced = true;
  return kReplaced;
}

void CKrFileReplacement::Discard()
{
  if (m_fd >= 0)
    ::close(m_fd);
  m_fd = -1;
  if (!m_replaced && StillOurs())
    ::unlink(native(m_temporary).constData());
}
