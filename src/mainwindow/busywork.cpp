// SPDX-License-Identifier: MIT
#include "mainwindow/busywork.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QWidget>
#include <exception>
#include <memory>

namespace {

/// Drops the user's input to every widget and the request to close aWindow.
class TInputBlocker : public QObject {
public:
  explicit TInputBlocker(QWidget *aWindow) : fWindow(aWindow) {}

protected:
  // Returning true swallows the event. Input events are swallowed for every object, while paint
  // and timer events fall to default and pass on. Close is swallowed only for aWindow, so other
  // windows can still close.
  bool eventFilter(QObject *aWatched, QEvent *aEvent) override {
    switch (aEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    case QEvent::Close:
      return aWatched == fWindow;
    default:
      return false;
    }
  }

private:
  QWidget *fWindow;
};

} // namespace

void RunWhileBusy(QWidget *aWindow, const std::function<void()> &aWork) {
  std::exception_ptr failure;
  // The lambda captures aWork and failure by reference; this holds because the function does not
  // return before the thread ends. An exception escaping a thread function would terminate the
  // program, so it is caught and stored instead.
  std::unique_ptr<QThread> worker(QThread::create([&aWork, &failure] {
    try {
      aWork();
    } catch (...) {
      failure = std::current_exception();
    }
  }));
  QEventLoop loop;
  // The connection is made before start, so a quick worker cannot finish before anyone listens for
  // finished.
  QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
  TInputBlocker blocker(aWindow);
  qApp->installEventFilter(&blocker);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  worker->start();
  loop.exec();
  // finished can arrive before run has fully returned; wait makes sure of it before failure is
  // read and the thread is destroyed.
  worker->wait();
  QApplication::restoreOverrideCursor();
  // The cursor and the filter are restored before the rethrow, so input works again even when
  // aWork failed.
  qApp->removeEventFilter(&blocker);
  if (failure)
    std::rethrow_exception(failure);
}
