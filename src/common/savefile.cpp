// SPDX-License-Identifier: MIT
#include "common/savefile.h"

#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kWrite = QStringLiteral("write");

/// Symbolic links followed before a chain counts as a loop (the system's own limit).
constexpr int kMaxLinkDepth = 40;

/// The largest single write request.
constexpr qint64 kMaxWriteChunk = qint64(1) << 30;

/// A file descriptor closed when it goes out of scope, unless Close() was called (whose
/// result the caller checks).
class TDescriptor {
public:
  explicit TDescriptor(int aFd) : fFd(aFd) {}
  TDescriptor(const TDescriptor &) = delete;
  TDescriptor &operator=(const TDescriptor &) = delete;
  ~TDescriptor() {
    if (fFd >= 0)
      ::close(fFd);
  }
  int Fd() const { return fFd; }
  /// Closes the descriptor; 0 or the error number.
  int Close() {
    const int fd = fFd;
    fFd = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

private:
  int fFd;
};

QByteArray NativePath(const QString &aPath) {
  return QFile::encodeName(aPath);
}

/// The folder part of a path ("." for a bare name, "/" for a name in the root).
QByteArray FolderOf(const QByteArray &aPath) {
  const qsizetype slash = aPath.lastIndexOf('/');
  if (slash < 0)
    return QByteArrayLiteral(".");
  return slash == 0 ? QByteArrayLiteral("/") : aPath.left(slash);
}

QByteArray BaseNameOf(const QByteArray &aPath) {
  return aPath.mid(aPath.lastIndexOf('/') + 1);
}

/// Writes all of aBytes to aFd, going on after interrupted and short writes and waiting while
/// a non-blocking descriptor is full. 0 or the error number.
int WriteAll(int aFd, QByteArrayView aBytes) {
  const char *data = aBytes.data();
  qint64 left = aBytes.size();
  while (left > 0) {
    const ssize_t written = ::write(aFd, data, size_t(std::min(left, kMaxWriteChunk)));
    if (written < 0) {
      if (errno == EINTR)
        continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd wait{aFd, POLLOUT, 0};
        if (::poll(&wait, 1, -1) < 0 && errno != EINTR)
          return errno;
        continue;
      }
      return errno;
    }
    if (written == 0)
      return EIO;
    data += written;
    left -= written;
  }
  return 0;
}

/// Writes every piece aSource makes to aFd, stopping at the first failure. 0 or the error number.
int WriteAll(int aFd, const TByteSource &aSource) {
  int error = 0;
  aSource([&](QByteArrayView aBytes) {
    error = WriteAll(aFd, aBytes);
    return error == 0;
  });
  return error;
}

/// Writes every piece aSource makes to a new regular file aFd, like WriteAll, and has the system
/// start putting the bytes on the disk every few megabytes as they come: the fsync that makes
/// the file durable before it takes the old one's place then finds little left to wait for.
int WriteBehind(int aFd, const TByteSource &aSource) {
  constexpr qint64 kStretch = qint64(8) << 20;
  int error = 0;
  qint64 written = 0, started = 0;
  aSource([&](QByteArrayView aBytes) {
    error = WriteAll(aFd, aBytes);
    written += aBytes.size();
    if (error == 0 && written - started >= kStretch) {
      // Only a hint: where the system cannot, the fsync does all of it.
      (void)::sync_file_range(aFd, started, written - started, SYNC_FILE_RANGE_WRITE);
      started = written;
    }
    return error == 0;
  });
  return error;
}

/// fsync, where the kind of file supports it (pipes and most devices do not). 0 or the error.
int SyncIfSupported(int aFd) {
  if (::fsync(aFd) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP)
    return 0;
  return errno;
}

/// The mode bits a new file gets: 0666 less the process's umask. umask() can only be read by
/// setting it, so it is set back at once.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

/// True when aPath names the very file the process's standard output is.
bool IsStandardOutput(const QByteArray &aPath) {
  struct stat target {};
  struct stat output {};
  return ::stat(aPath.constData(), &target) == 0 && ::fstat(STDOUT_FILENO, &output) == 0 &&
         target.st_dev == output.st_dev && target.st_ino == output.st_ino;
}

/// The final target of aPath's chain of symbolic links (aPath itself when it is no link); the
/// target need not exist. A chain longer than kMaxLinkDepth is a loop.
QByteArray ResolveLinks(const QString &aPath) {
  QByteArray path = NativePath(aPath);
  for (int depth = 0;; ++depth) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
      return path;
    if (depth == kMaxLinkDepth)
      throw TFileError::FromErrno(kWrite, aPath, ELOOP);
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
    if (length < 0)
      throw TFileError::FromErrno(kWrite, aPath, errno);
    if (length >= target.size())
      throw TFileError::FromErrno(kWrite, aPath, ENAMETOOLONG);
    target.truncate(length);
    path = target.startsWith('/') ? target : FolderOf(path) + '/' + target;
  }
}

/// What a save found at its path.
struct TSavePlan {
  TSaveMethod method = TSaveMethod::Replace;
  /// The final target of the path's links.
  QByteArray target;
  bool exists = false;
  struct stat info {};
};

TSavePlan Plan(const QString &aPath) {
  TSavePlan plan;
  if (aPath == QLatin1String("-") || IsStandardOutput(NativePath(aPath))) {
    plan.method = TSaveMethod::StandardOutput;
    return plan;
  }
  plan.target = ResolveLinks(aPath);
  if (::lstat(plan.target.constData(), &plan.info) != 0) {
    if (errno != ENOENT)
      throw TFileError::FromErrno(kWrite, aPath, errno);
    return plan;
  }
  plan.exists = true;
  switch (plan.info.st_mode & S_IFMT) {
  case S_IFREG: {
    // A file the user may not write is not replaced behind its back either.
    if (::faccessat(AT_FDCWD, plan.target.constData(), W_OK, AT_EACCESS) != 0)
      throw TFileError::FromErrno(kWrite, aPath, errno);
    const bool folderWritable =
        ::faccessat(AT_FDCWD, FolderOf(plan.target).constData(), W_OK, AT_EACCESS) == 0;
    plan.method = plan.info.st_nlink > 1 || !folderWritable ? TSaveMethod::RewriteInPlace
                                                            : TSaveMethod::Replace;
    return plan;
  }
  case S_IFCHR:
  case S_IFIFO:
    plan.method = TSaveMethod::WriteThrough;
    return plan;
  case S_IFDIR:
    throw TFileError::FromErrno(kWrite, aPath, EISDIR);
  case S_IFSOCK:
    throw TFileError(kWrite, aPath, QStringLiteral("It is a socket, not a file."));
  default:
    throw TFileError(kWrite, aPath,
                     QStringLiteral("It is neither a regular file, a character device nor a "
                                    "FIFO."));
  }
}

/// Opens aTarget (which exists) and writes what aSource makes through it; with aTruncate the old
/// content is dropped first, and a failure after that point says that the file may be incomplete. A
/// FIFO nobody reads is refused at once unless aWait says to wait for a reader.
void WriteThrough(const QString &aPath, const QByteArray &aTarget, const TByteSource &aSource,
                  bool aTruncate, bool aIsFifo, TFifoWait aWait) {
  const bool noWait = aIsFifo && aWait == TFifoWait::Never;
  const int flags =
      O_WRONLY | O_CLOEXEC | O_NOCTTY | (aTruncate ? O_TRUNC : 0) | (noWait ? O_NONBLOCK : 0);
  TDescriptor file(::open(aTarget.constData(), flags));
  if (file.Fd() < 0 && noWait && errno == ENXIO)
    throw TFileError(kWrite, aPath, QStringLiteral("Nothing is reading from this FIFO."));
  if (file.Fd() < 0)
    throw TFileError::FromErrno(kWrite, aPath, errno);
  // Once a reader is there, the text goes through at the reader's pace.
  if (noWait && ::fcntl(file.Fd(), F_SETFL, ::fcntl(file.Fd(), F_GETFL) & ~O_NONBLOCK) != 0)
    throw TFileError::FromErrno(kWrite, aPath, errno);
  int error = WriteAll(file.Fd(), aSource);
  if (error == 0)
    error = SyncIfSupported(file.Fd());
  if (error == 0)
    error = file.Close();
  if (error == 0)
    return;
  if (!aTruncate)
    throw TFileError::FromErrno(kWrite, aPath, error);
  throw TFileError(kWrite, aPath,
                   qt_error_string(error) + QStringLiteral("; the file may be incomplete."));
}

void WriteStandardOutput(const QString &aPath, const TByteSource &aSource) {
  int error = WriteAll(STDOUT_FILENO, aSource);
  if (error == 0)
    error = SyncIfSupported(STDOUT_FILENO);
  if (error != 0)
    throw TFileError::FromErrno(kWrite, aPath, error);
}

/// Replaces aPlan's target by a temporary file holding what aSource makes. Returns false, having
/// changed nothing, when the folder cannot take the temporary file or the file's owner cannot be
/// kept: the caller then rewrites the file in place.
bool Replace(const QString &aPath, const TSavePlan &aPlan, const TByteSource &aSource) {
  QByteArray temporary =
      FolderOf(aPlan.target) + "/." + BaseNameOf(aPlan.target) + QByteArrayLiteral(".XXXXXX");
  TDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.Fd() < 0) {
    if (aPlan.exists && (errno == EACCES || errno == EPERM))
      return false;
    throw TFileError::FromErrno(kWrite, aPath, errno);
  }
  bool renamed = false;
  const auto removeTemporary = qScopeGuard([&] {
    if (!renamed)
      ::unlink(temporary.constData());
  });

  // Owner first: changing it may clear the set-user-id bits that the mode then sets again.
  if (aPlan.exists && (aPlan.info.st_uid != ::geteuid() || aPlan.info.st_gid != ::getegid()) &&
      ::fchown(file.Fd(), aPlan.info.st_uid, aPlan.info.st_gid) != 0) {
    if (errno == EPERM)
      return false;
    throw TFileError::FromErrno(kWrite, aPath, errno);
  }
  const mode_t mode = aPlan.exists ? aPlan.info.st_mode & 07777 : NewFileMode();
  int error = ::fchmod(file.Fd(), mode) == 0 ? 0 : errno;
  if (error == 0)
    error = WriteBehind(file.Fd(), aSource);
  if (error == 0 && ::fsync(file.Fd()) != 0)
    error = errno;
  if (error == 0)
    error = file.Close();
  if (error == 0 && ::rename(temporary.constData(), aPlan.target.constData()) != 0)
    error = errno;
  if (error != 0)
    throw TFileError::FromErrno(kWrite, aPath, error);
  renamed = true;
  // The new name is made durable where the folder allows it; the file itself is already
  // whole, so a folder that cannot be synced is not a failed save.
  TDescriptor folder(
      ::open(FolderOf(aPlan.target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Fd() >= 0)
    (void)::fsync(folder.Fd());
  return true;
}

} // namespace

TSaveMethod SaveMethodFor(const QString &aPath) {
  return Plan(aPath).method;
}

void SaveFile(const QString &aPath, const QByteArray &aBytes, TFifoWait aWait) {
  SaveFile(
      aPath, [&aBytes](const TByteSink &aSink) { aSink(aBytes); }, aWait);
}

bool ReplaceFile(const QString &aPath, const TByteSource &aSource) {
  const TSavePlan plan = Plan(aPath);
  return plan.method == TSaveMethod::Replace && Replace(aPath, plan, aSource);
}

void SaveFile(const QString &aPath, const TByteSource &aSource, TFifoWait aWait) {
  const TSavePlan plan = Plan(aPath);
  switch (plan.method) {
  case TSaveMethod::StandardOutput:
    WriteStandardOutput(aPath, aSource);
    return;
  case TSaveMethod::WriteThrough:
    WriteThrough(aPath, plan.target, aSource, false, S_ISFIFO(plan.info.st_mode), aWait);
    return;
  case TSaveMethod::Replace:
    if (Replace(aPath, plan, aSource))
      return;
    [[fallthrough]];
  case TSaveMethod::RewriteInPlace:
    WriteThrough(aPath, plan.target, aSource, true, false, aWait);
    return;
  }
}
