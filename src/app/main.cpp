// SPDX-License-Identifier: MIT
#include "common/error.h"
#include "common/stringbuilderunit.h"
#include "mainwindow/frmmainunit.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  try {
    StartUpSelfCheck();
  } catch (const TError &error) {
    QMessageBox::critical(nullptr, QApplication::applicationName(), error.message());
    return 1;
  }
  Tfrmmain window;
  window.show();
  return app.exec();
}
