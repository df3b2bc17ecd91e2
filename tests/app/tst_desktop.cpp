// SPDX-License-Identifier: MIT
// The programs as a desktop and a shell see them: --help and --version, and what
// `cmake --install` puts in place.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct TRun {
  // Stays -1 when the program does not start or does not exit normally.
  int exitCode = -1;
  QByteArray out, err;
};

TRun Run(const QString &program, const QStringList &args,
         const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, args);
  TRun r;
  if (!p.waitForStarted())
    return r;
  // Closing stdin lets a program that reads it see end of file instead of waiting.
  p.closeWriteChannel();
  // Waits up to 300 seconds before killing the process.
  if (!p.waitForFinished(300'000))
    p.kill();
  // A crash is reported as -1, like a failed start.
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

/// The environment of a terminal without any display.
QProcessEnvironment WithoutDisplay() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // QT_QPA_PLATFORM goes too, so the program cannot be steered to a platform that works without a
  // display.
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QString::fromLatin1(name));
  return env;
}

QByteArray ReadBytes(const QString &path) {
  QFile f(path);
  // An unreadable file gives an empty array, so the checks that follow fail by comparison rather
  // than by error.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// The value of a key of a desktop entry's main group.
QString EntryValue(const QByteArray &entry, const QString &key) {
  // MultilineOption anchors ^ and $ at each line; the first match wins, the key goes into the
  // pattern as it stands, and a missing key yields an empty string.
  const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(key),
                                QRegularExpression::MultilineOption);
  return line.match(QString::fromUtf8(entry)).captured(1);
}

} // namespace

class TstDesktop : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void helpAndVersion_data();
  void helpAndVersion();
  void windowRefusesAWrongOption();
  void installTree();
};

void TstDesktop::helpAndVersion_data() {
  QTest::addColumn<QString>("program");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("usage");
  // Each row gives the program's build path, the name --version prints and a fragment --help must
  // contain.
  QTest::newRow("window") << QStringLiteral(STRANDMILL_APP_PATH) << "strandmill"
                          << "[FILE...]";
  QTest::newRow("cli") << QStringLiteral(STRANDMILL_CLI_PATH) << "strandmill-cli"
                       << "STEP [OPTIONS]";
}

// Both answer on a terminal without a display, with the one version of the build.
void TstDesktop::helpAndVersion() {
  QFETCH(QString, program);
  QFETCH(QString, name);
  QFETCH(QString, usage);
  const TRun version = Run(program, {"--version"}, WithoutDisplay());
  QVERIFY2(version.exitCode == 0, version.err.constData());
  // The output must be exactly the name, a space, the project version and a newline.
  QCOMPARE(QString::fromUtf8(version.out),
           name + u' ' + QStringLiteral(STRANDMILL_PROJECT_VERSION) + u'\n');
  const TRun help = Run(program, {"--help"}, WithoutDisplay());
  QVERIFY2(help.exitCode == 0, help.err.constData());
  const QString text = QString::fromUtf8(help.out);
  // The help must contain "Usage:", the row's usage fragment and the --version option.
  for (const QString &fragment : {QStringLiteral("Usage:"), usage, QStringLiteral("--version")})
    QVERIFY2(text.contains(fragment), qPrintable(text));
}

void TstDesktop::windowRefusesAWrongOption() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets the window program start without a display, so the refusal comes
  // from option parsing.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  const TRun r = Run(QStringLiteral(STRANDMILL_APP_PATH), {"--frobnicate"}, env);
  QVERIFY(r.exitCode != 0);
  // Standard error must name the rejected option.
  QVERIFY2(r.err.contains("frobnicate"), r.err.constData());
}

// cmake --install puts the programs, the desktop entry, its icon and the bash completion where
// a desktop and bash look for them.
void TstDesktop::installTree() {
  // The prefix and all it holds are removed when it goes out of scope.
  QTemporaryDir prefix;
  const TRun install =
      Run(QStringLiteral(STRANDMILL_CMAKE),
          {"--install", QStringLiteral(STRANDMILL_BUILD_DIR), "--prefix", prefix.path()});
  QVERIFY2(install.exitCode == 0, install.err.constData());
  const QDir root(prefix.path());
  for (const char *path : {"bin/strandmill", "bin/strandmill-cli"})
    QVERIFY2(QFileInfo(root.filePath(QString::fromLatin1(path))).isExecutable(), path);

  const QString entryPath = root.filePath("share/applications/strandmill.desktop");
  const QByteArray entry = ReadBytes(entryPath);
  // Only the first word of Exec is compared, so field codes may follow it.
  QCOMPARE(EntryValue(entry, "Exec").section(u' ', 0, 0), QStringLiteral("strandmill"));
  QCOMPARE(EntryValue(entry, "Type"), QStringLiteral("Application"));
  const QString icon = EntryValue(entry, "Icon");
  QCOMPARE(icon, QStringLiteral("strandmill"));
  const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  // Without the validator, only the three keys above are checked.
  if (validator.isEmpty()) {
    qInfo("desktop-file-validate is not installed: the entry's keys are checked alone");
  } else {
    const TRun valid = Run(validator, {entryPath});
    // The validator must exit with 0 and print nothing, so warnings fail the test as well.
    QVERIFY2(valid.exitCode == 0 && valid.out.isEmpty(),
             QByteArray(valid.out + valid.err).constData());
  }

  // The icon the entry names is a well-formed SVG drawing.
  QXmlStreamReader svg(
      ReadBytes(root.filePath("share/icons/hicolor/scalable/apps/" + icon + ".svg")));
  // The first start element must be svg and carry a non-empty viewBox.
  QVERIFY(svg.readNextStartElement());
  QCOMPARE(svg.name(), QStringLiteral("svg"));
  QVERIFY(!svg.attributes().value("viewBox").isEmpty());
  // Reading to the end lets the reader report any well-formedness error later in the file.
  while (!svg.atEnd())
    svg.readNext();
  QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));

  // The completion installed is the one the tool prints.
  const QByteArray completion =
      ReadBytes(root.filePath("share/bash-completion/completions/strandmill-cli"));
  QVERIFY(completion.contains("complete -F _strandmill_cli strandmill-cli"));
  // The installed completion must equal, byte for byte, what the tool prints for --completion
  // bash.
  QCOMPARE(completion, Run(QStringLiteral(STRANDMILL_CLI_PATH), {"--completion", "bash"}).out);
}

// The test runs under a QCoreApplication; it only starts processes and reads files.
QTEST_GUILESS_MAIN(TstDesktop)
#include "tst_desktop.moc"
