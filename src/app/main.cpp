// SPDX-License-Identifier: MIT
#include "mainwindow/frmmainunit.h"

#include <QApplication>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  Tfrmmain window;
  window.show();
  return app.exec();
}
