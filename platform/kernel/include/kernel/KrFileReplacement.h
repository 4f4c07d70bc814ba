// A new file for a target, written beside it and moved over it in one step.
// The new file is made exclusively under a name of its own (never a link or a
// file that was there before), no more readable than the target and with the
// target's group. It replaces the target only when the target is still the
// file that was there when the replacement began (or is still absent), so of
// two programs saving to one name at once, one is told that it did not.
// The new file's name carries the id of the process that writes it, so that
// a later replacement of the same target removes what a killed one left.
#pragma once

#include <QString>

#include <sys/types.h>

class CKrFileReplacement
{
public:
  enum Result
  {
    kReplaced,
    // The new file could not be made, written or moved; errno tells why.
    kSystemError,
    // The target is no longer the file that was there at the start.
    kTargetChanged,
    // Something else stands under the new file's name now.
    kNewFileChanged,
  };

  // Notes the file that the target names now (without following a link).
  explicit CKrFileReplacement(const QString& target);
  // Removes the new file unless it replaced the target, and lets go of the folder.
  ~CKrFileReplacement();
  CKrFileReplacement(const CKrFileReplacement&) = delete;
  CKrFileReplacement& operator=(const CKrFileReplacement&) = delete;

  // Makes the new file, open for writing, with the mode and group of `like`
  // (by default the target); false with errno set.
  bool Create(const QString& like = QString());
  // The new file's descriptor while it is open (-1 otherwise) and its name.
  int Descriptor() const { return m_fd; }
  QString TemporaryPath() const { return m_temporary; }
  // Gives the descriptor to a writer that closes it; the name is still watched.
  int TakeDescriptor();

  // Moves the new file over the target; the previous file is kept under the
  // backup name first when one is given (a link or whatever stood there is
  // replaced, never followed). The target's folder stays held (against other
  // replacements of this kind) until Release or the end of this object.
  // `stillFree` is asked while the folder is held; false refuses as kTargetChanged.
  Result Commit(const QString& backup, bool (*stillFree)(const QString& target) = nullptr);
  // Lets go of the target's folder.
  void Release();
  // Removes the new file (unless it replaced the target).
  void Discard();

  // Whether a file stood under the target's name at the start.
  bool TargetExisted() const { return m_existed; }
  // errno of the last failure.
  int Error() const { return m_error; }

  // The name of a new file beside the path: "<path>.<random>-<pid>.tmp".
  static QString UniqueName(const QString& path);
  // Removes the new files of the path's earlier replacements whose process
  // is gone (regular files of the user's only); how many it removed.
  static int RemoveStale(const QString& path);
  // The file a path names: a link of the user's own (or the system's) is
  // followed to the end, a relative one from its own folder; any other path
  // is given back as it is.
  static QString LinkTarget(const QString& path);
  // Whether what the path names, its links followed, is a FIFO, a device
  // node or a socket: never replaced by a file.
  static bool IsSpecialFile(const QString& path);
  // The folder of the user's own (made on demand) that holds the locks
  // replacements in a folder take; empty when there is none to be had.
  static QString LockFolder();
  // That folder below base ("/tmp"); where another user has taken its name,
  // the user's own below home, told once (on standard error and the command
  // line); empty when neither can be had.
  static QString LockFolderIn(const QString& base, const QString& home);
  // Makes a file exclusively under a unique name beside the path, with the
  // mode and group of `like` when that is a regular file (else 0666 less the
  // umask): the descriptor, or -1 with errno set; the name goes to `made`.
  static int CreateBeside(const QString& path, const QString& like, QString& made);

private:
  bool HoldFolder();
  bool StillOurs() const;
  bool TargetUnchanged() const;
  bool KeepBackup(const QString& backup);

  QString m_target;
  QString m_temporary;
  int m_fd = -1;
  int m_folder = -1;
  int m_error = 0;
  bool m_existed = false;
  bool m_replaced = false;
  dev_t m_device = 0;
  ino_t m_inode = 0;
  dev_t m_newDevice = 0;
  ino_t m_newInode = 0;
};
