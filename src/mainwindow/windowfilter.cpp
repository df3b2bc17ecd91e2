// SPDX-License-Identifier: MIT
#include "mainwindow/windowfilter.h"

#include "mainwindow/frmmainunit.h"

#include <QLabel>
#include <QStatusBar>

// Looks among the window's direct children first, so each window gets one instance, created on
// first use and owned by the window as its parent.
TWindowFilter &TWindowFilter::Of(TfrmMain &aWindow) {
  if (auto *filter = aWindow.findChild<TWindowFilter *>(QString(), Qt::FindDirectChildrenOnly))
    return *filter;
  return *new TWindowFilter(aWindow);
}

TWindowFilter::TWindowFilter(TfrmMain &aWindow) : QObject(&aWindow), fWindow(aWindow) {
  // Uses OR criteria so that the editor's first view matches the initial state.
  fFilter.SetCriteriaOperator(coOR);
  fStatus = new QLabel(kStatusText, aWindow.statusBar());
  fStatus->setObjectName(QStringLiteral("FilterStatus"));
  fStatus->setVisible(false);
  aWindow.statusBar()->addPermanentWidget(fStatus);
}

// Passing true hands the engine a line filter built from the current filter; passing false removes
// it. The status label follows the flag.
void TWindowFilter::SetActive(bool aActive) {
  fActive = aActive;
  if (aActive)
    fWindow.fEngine.SetLineFilter(EngineLineFilter(fFilter, kName));
  else
    fWindow.fEngine.ClearLineFilter();
  fStatus->setVisible(aActive);
}
