// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "common/stringbuilderunit.h"
#include "mainwindow/frmmainunit.h"

#include <QApplication>
#include <QMessageBox>
#include <csignal>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  // A save into a FIFO whose reader went away fails with EPIPE and a message instead of ending
  // the workbench.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    StartUpSelfCheck();
  } catch (const TError &error) {
    QMessageBox::critical(nullptr, QApplication::applicationName(), error.message());
    return 1;
  }
  Tfrmmain window;
  window.show();
  window.OpenFiles(app.arguments().mid(1));
  return app.exec();
}
