// SPDX-License-Identifier: MIT
#include "common/savefile.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray Native(const QString &aPath) {
  return QFile::encodeName(aPath);
}

struct stat Lstat(const QString &aPath) {
  struct stat info {};
  ::lstat(Native(aPath).constData(), &info);
  return info;
}

/// Runs the save and returns the message of the TFileError it raised ("" when none).
QString SaveError(const QString &aPath, const QByteArray &aBytes) {
  try {
    SaveFile(aPath, aBytes);
  } catch (const TFileError &error) {
    return error.Message();
  }
  return QString();
}

/// A small file system mounted in a temporary folder for the life of the object, when the
/// process may mount one.
class TSmallFileSystem {
public:
  explicit TSmallFileSystem(const char *aSize) {
    const QByteArray options = QByteArray("size=") + aSize;
    fMounted = fDir.isValid() && ::mount("tmpfs", Native(fDir.path()).constData(), "tmpfs", 0,
                                         options.constData()) == 0;
  }
  ~TSmallFileSystem() {
    if (fMounted)
      ::umount2(Native(fDir.path()).constData(), MNT_DETACH);
  }
  bool Mounted() const { return fMounted; }
  QString FilePath(const QString &aName) const { return fDir.filePath(aName); }
  /// Fills the file system up with one file, leaving about aLeft bytes free (the rest of a
  /// page at most).
  void Fill(qint64 aLeft) {
    QFile filler(FilePath(QStringLiteral("filler")));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size()) {
    }
    filler.close();
    if (aLeft > 0)
      QVERIFY(filler.resize(filler.size() - aLeft));
  }

private:
  QTemporaryDir fDir;
  bool fMounted = false;
};

} // namespace

class TestSaveFile : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Regular files and new paths are replaced whole; their mode, owner and group stay.
  void replacesRegularFiles_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("mode");
    QTest::newRow("new path") << false << 0;
    QTest::newRow("private file") << true << 0600;
    QTest::newRow("shared file") << true << 0664;
    QTest::newRow("executable") << true << 0750;
  }
  void replacesRegularFiles() {
    QFETCH(bool, exists);
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    if (exists) {
      WriteBytes(path, "old text that is longer than the new\n");
      QCOMPARE(::chmod(Native(path).constData(), mode_t(mode)), 0);
    }
    QCOMPARE(SaveMethodFor(path), TSaveMethod::Replace);
    SaveFile(path, "new\n");
    QCOMPARE(ReadBytes(path), QByteArray("new\n"));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QCOMPARE(int(Lstat(path).st_mode & 07777), exists ? mode : int(0666 & ~mask));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
  }

  void keepsOwnerAndGroup() {
    if (::geteuid() != 0)
      QSKIP("Only root can give a file to another user.");
    QTemporaryDir dir;
    const QString path = dir.filePath("theirs.txt");
    WriteBytes(path, "old\n");
    QCOMPARE(::chown(Native(path).constData(), 65534, 65534), 0);
    SaveFile(path, "new\n");
    QCOMPARE(ReadBytes(path), QByteArray("new\n"));
    QCOMPARE(Lstat(path).st_uid, uid_t(65534));
    QCOMPARE(Lstat(path).st_gid, gid_t(65534));
  }

  // A file with several links, or in a folder that takes no new file, is rewritten in place:
  // every link sees the new text and the file stays the same inode.
  void rewritesInPlace_data() {
    QTest::addColumn<bool>("hardLink");
    QTest::newRow("second hard link") << true;
    QTest::newRow("read-only folder") << false;
  }
  void rewritesInPlace() {
    QFETCH(bool, hardLink);
    QTemporaryDir dir;
    const QString folder = dir.filePath("sub");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/a.txt";
    WriteBytes(path, "old text\n");
    // Root writes in any folder: the save then runs as another user who owns the file.
    const bool asOther = !hardLink && ::geteuid() == 0;
    if (asOther) {
      QCOMPARE(::chmod(Native(dir.path()).constData(), 0755), 0);
      QCOMPARE(::chown(Native(path).constData(), 65534, 65534), 0);
    }
    if (hardLink)
      QCOMPARE(::link(Native(path).constData(), Native(dir.filePath("b.txt")).constData()), 0);
    else
      QCOMPARE(::chmod(Native(folder).constData(), 0555), 0);
    const ino_t inode = Lstat(path).st_ino;
    if (asOther)
      QCOMPARE(::seteuid(65534), 0);
    const TSaveMethod method = SaveMethodFor(path);
    const QString message = SaveError(path, "new\n");
    if (asOther)
      QCOMPARE(::seteuid(0), 0);
    ::chmod(Native(folder).constData(), 0755);
    QVERIFY2(message.isEmpty(), qPrintable(message));
    QCOMPARE(method, TSaveMethod::RewriteInPlace);
    QCOMPARE(ReadBytes(path), QByteArray("new\n"));
    QCOMPARE(Lstat(path).st_ino, inode);
    if (hardLink)
      QCOMPARE(ReadBytes(dir.filePath("b.txt")), QByteArray("new\n"));
  }

  // A chain of links replaces its final target and stays a chain of links.
  void followsLinks() {
    QTemporaryDir dir;
    const QString target = dir.filePath("target.txt");
    WriteBytes(target, "old\n");
    QCOMPARE(::symlink("target.txt", Native(dir.filePath("one")).constData()), 0);
    QCOMPARE(
        ::symlink(Native(dir.filePath("one")).constData(), Native(dir.filePath("two")).constData()),
        0);
    QCOMPARE(::symlink("missing.txt", Native(dir.filePath("dangling")).constData()), 0);
    SaveFile(dir.filePath("two"), "new\n");
    QCOMPARE(ReadBytes(target), QByteArray("new\n"));
    QVERIFY(S_ISLNK(Lstat(dir.filePath("one")).st_mode));
    QVERIFY(S_ISLNK(Lstat(dir.filePath("two")).st_mode));
    SaveFile(dir.filePath("dangling"), "made\n");
    QCOMPARE(ReadBytes(dir.filePath("missing.txt")), QByteArray("made\n"));
    QVERIFY(S_ISLNK(Lstat(dir.filePath("dangling")).st_mode));
  }

  // What cannot be saved is refused with the reason, and nothing is made or changed.
  void refusesOtherKinds_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("loop of links") << "loop"
                                   << "Too many levels of symbolic links";
    QTest::newRow("directory") << "directory"
                               << "Is a directory";
    QTest::newRow("socket") << "socket"
                            << "socket";
    QTest::newRow("missing folder") << "nofolder"
                                    << "No such file or directory";
    QTest::newRow("read-only file") << "readonly"
                                    << "Permission denied";
  }
  void refusesOtherKinds() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath("x");
    int server = -1;
    if (kind == "loop") {
      QCOMPARE(::symlink("y", Native(path).constData()), 0);
      QCOMPARE(::symlink("x", Native(dir.filePath("y")).constData()), 0);
    } else if (kind == "directory") {
      QVERIFY(QDir().mkdir(path));
    } else if (kind == "socket") {
      server = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const QByteArray native = Native(path);
      QVERIFY(size_t(native.size()) < sizeof address.sun_path);
      std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
      QCOMPARE(::bind(server, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    } else if (kind == "readonly") {
      WriteBytes(path, "old\n");
      QCOMPARE(::chmod(Native(path).constData(), 0444), 0);
    } else {
      path = dir.filePath("none/x");
    }
    // Root writes any file: the save then runs as another user who owns it.
    const bool asOther = kind == "readonly" && ::geteuid() == 0;
    if (asOther) {
      QCOMPARE(::chmod(Native(dir.path()).constData(), 0755), 0);
      QCOMPARE(::chown(Native(path).constData(), 65534, 65534), 0);
      QCOMPARE(::seteuid(65534), 0);
    }
    const QStringList before =
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QString message = SaveError(path, "text\n");
    if (asOther)
      QCOMPARE(::seteuid(0), 0);
    if (kind == "readonly")
      QCOMPARE(ReadBytes(path), QByteArray("old\n"));
    if (server >= 0)
      ::close(server);
    QVERIFY2(message.contains(path) && message.contains(reason), qPrintable(message));
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             before);
  }

  // A FIFO is written through to its reader and stays a FIFO.
  void writesThroughFifo() {
    QTemporaryDir dir;
    const QString path = dir.filePath("pipe");
    QCOMPARE(::mkfifo(Native(path).constData(), 0600), 0);
    QCOMPARE(SaveMethodFor(path), TSaveMethod::WriteThrough);
    QByteArray received;
    std::thread reader([&] {
      QFile pipe(path);
      if (pipe.open(QIODevice::ReadOnly))
        received = pipe.readAll();
    });
    const QByteArray text = QByteArray(100000, 'x') + "\n";
    const QString message = SaveError(path, text);
    reader.join();
    QVERIFY2(message.isEmpty(), qPrintable(message));
    QCOMPARE(received, text);
    QVERIFY(S_ISFIFO(Lstat(path).st_mode));

    // Without a reader, a save that may not wait fails at once.
    QString refused;
    try {
      SaveFile(path, text, TFifoWait::Never);
    } catch (const TFileError &error) {
      refused = error.Message();
    }
    QVERIFY2(refused.contains(path) && refused.contains("Nothing is reading from this FIFO."),
             qPrintable(refused));
    QVERIFY(S_ISFIFO(Lstat(path).st_mode));
  }

  // Devices are written through: a full one fails, /dev/null stays a device.
  void writesThroughDevices() {
    if (::access("/dev/null", W_OK) != 0 || ::access("/dev/full", W_OK) != 0)
      QSKIP("/dev/null or /dev/full is not available here.");
    QCOMPARE(SaveMethodFor("/dev/null"), TSaveMethod::WriteThrough);
    SaveFile("/dev/null", "text\n");
    QVERIFY(S_ISCHR(Lstat("/dev/null").st_mode));
    const QString message = SaveError("/dev/full", "text\n");
    QVERIFY2(message.contains("/dev/full") && message.contains("No space left on device"),
             qPrintable(message));
    QVERIFY(S_ISCHR(Lstat("/dev/full").st_mode));
  }

  // A path that is the standard output writes to it as it is: appended to a log opened for
  // appending, which is neither replaced nor emptied.
  void writesStandardOutput_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("dash") << "-";
    QTest::newRow("/dev/stdout") << "/dev/stdout";
    QTest::newRow("/proc/self/fd/1") << "/proc/self/fd/1";
  }
  void writesStandardOutput() {
    QFETCH(QString, path);
    QTemporaryDir dir;
    const QString log = dir.filePath("log");
    WriteBytes(log, "earlier\n");
    const ino_t inode = Lstat(log).st_ino;
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int appended = ::open(Native(log).constData(), O_WRONLY | O_APPEND);
    QVERIFY(saved >= 0 && appended >= 0);
    ::dup2(appended, STDOUT_FILENO);
    ::close(appended);
    const TSaveMethod method = SaveMethodFor(path);
    const QString message = SaveError(path, "result\n");
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    QCOMPARE(method, TSaveMethod::StandardOutput);
    QVERIFY2(message.isEmpty(), qPrintable(message));
    QCOMPARE(ReadBytes(log), QByteArray("earlier\nresult\n"));
    QCOMPARE(Lstat(log).st_ino, inode);
  }

  // On a full file system every save fails, is reported, and leaves the old file whole.
  void fullFileSystem_data() {
    QTest::addColumn<qint64>("free");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("hardLink");
    QTest::newRow("nothing free, 32 bytes") << qint64(0) << qint64(32) << false;
    QTest::newRow("nothing free, 16 KiB") << qint64(0) << qint64(16384) << false;
    QTest::newRow("4 KiB free, 10800 bytes") << qint64(4096) << qint64(10800) << false;
    QTest::newRow("in place, 10800 bytes") << qint64(4096) << qint64(10800) << true;
  }
  void fullFileSystem() {
    QFETCH(qint64, free);
    QFETCH(qint64, size);
    QFETCH(bool, hardLink);
    TSmallFileSystem fs("64k");
    if (!fs.Mounted())
      QSKIP("Cannot mount a small file system here (needs root and a mount permission).");
    const QString path = fs.FilePath("doc.txt");
    const QByteArray old(32, 'o');
    WriteBytes(path, old);
    if (hardLink)
      QCOMPARE(::link(Native(path).constData(), Native(fs.FilePath("link")).constData()), 0);
    fs.Fill(free);
    const QString message = SaveError(path, QByteArray(size, 'n'));
    QVERIFY2(message.contains(path) && message.contains("No space left on device"),
             qPrintable(message));
    if (hardLink) {
      QVERIFY2(message.contains("may be incomplete"), qPrintable(message));
    } else {
      QCOMPARE(ReadBytes(path), old);
      QCOMPARE(QDir(fs.FilePath(".")).entryList(QDir::Files | QDir::Hidden),
               QStringList({"doc.txt", "filler"}));
    }
  }
};

QTEST_GUILESS_MAIN(TestSaveFile)
#include "tst_savefile.moc"
