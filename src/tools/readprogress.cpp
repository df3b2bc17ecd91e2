// SPDX-License-Identifier: MIT
#include "tools/readprogress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>
#include <memory>

namespace {

// A read that finishes sooner than this never shows a dialog.
constexpr qint64 kProgressDelayMs = 500;
// The dialog counts in thousandths, so its int value stays in range for files of any size.
constexpr int kProgressSteps = 1000;

} // namespace

TProgressProc ReadProgressDialog(QWidget *aParent, const QString &aFileName) {
  struct TState {
    QElapsedTimer timer;
    std::unique_ptr<QProgressDialog> dialog;
  };
  // Shared so that the timer and the dialog outlive this call and are the same for every copy of
  // the returned callback.
  auto state = std::make_shared<TState>();
  state->timer.start();
  return [aParent, state, aFileName](qint64 aDone, qint64 aTotal) {
    if (!state->dialog) {
      // A size of -1 (a FIFO or a device) is unknown: the dialog then shows that it is busy.
      if (state->timer.elapsed() < kProgressDelayMs || (aTotal >= 0 && aDone >= aTotal))
        return true;
      state->dialog = std::make_unique<QProgressDialog>(
          QProgressDialog::tr("Reading %1").arg(QFileInfo(aFileName).fileName()),
          QProgressDialog::tr("&Cancel"), 0, aTotal < 0 ? 0 : kProgressSteps, aParent);
      state->dialog->setWindowModality(Qt::WindowModal);
      state->dialog->setMinimumDuration(0);
      state->dialog->setAutoClose(false);
      state->dialog->setAutoReset(false);
      state->dialog->show();
    }
    if (aTotal > 0)
      state->dialog->setValue(int(aDone * kProgressSteps / aTotal));
    // Processing events is what lets the Cancel click register.
    QCoreApplication::processEvents();
    return !state->dialog->wasCanceled();
  };
}
