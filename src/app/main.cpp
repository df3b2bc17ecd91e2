// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "common/stringbuilderunit.h"
#include "mainwindow/frmmainunit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <csignal>
#include <cstdio>

#ifndef STRANDMILL_VERSION
#define STRANDMILL_VERSION "unknown"
#endif

namespace {

/// The window's command line: --help, --version and the files to open.
void DescribeCommandLine(QCommandLineParser &parser) {
  parser.setApplicationDescription(
      QStringLiteral("Strandmill: a workbench for line-oriented text. Documents open in tabs as "
                     "lists of lines, and about sixty transformations apply to a marked range."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("A file to open, each in a tab of its own."),
                               QStringLiteral("[FILE...]"));
}

/// Answers --help and --version on the terminal before anything needs a display. The toolkit's
/// own options (-style, -platform...) are not known yet here, so nothing else is refused.
bool AnsweredOnTerminal(int aRgc, char *aRgv[]) {
  QCoreApplication core(aRgc, aRgv);
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  DescribeCommandLine(parser);
  parser.parse(core.arguments());
  QString text;
  if (parser.isSet(QStringLiteral("help")))
    text = parser.helpText();
  else if (parser.isSet(QStringLiteral("version")))
    text = QStringLiteral("strandmill ") + QCoreApplication::applicationVersion() + u'\n';
  else
    return false;
  std::fputs(text.toLocal8Bit().constData(), stdout);
  return true;
}

} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication::setApplicationVersion(QStringLiteral(STRANDMILL_VERSION));
  if (AnsweredOnTerminal(argc, argv))
    return 0;
  QApplication app(argc, argv);
  // The desktop entry installed beside the program: its name and icon belong to this window.
  QGuiApplication::setDesktopFileName(QStringLiteral("strandmill"));
  QCommandLineParser parser;
  DescribeCommandLine(parser);
  parser.process(app); // a wrong option ends here with a message
  // A save into a FIFO whose reader went away fails with EPIPE and a message instead of ending
  // the workbench.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    StartUpSelfCheck();
  } catch (const TError &error) {
    QMessageBox::critical(nullptr, QApplication::applicationName(), error.Message());
    return 1;
  }
  TfrmMain window;
  window.show();
  window.OpenFiles(parser.positionalArguments());
  return app.exec();
}
