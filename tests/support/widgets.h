// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

/// The control of that object name inside aParent, found as a user finds it by its label. A
/// missing control fails the calling test (QtTest reports the exception).
template <typename T> T *Child(const QObject &aParent, const char *aName) {
  T *child = aParent.findChild<T *>(QString::fromLatin1(aName));
  if (child == nullptr)
    throw std::runtime_error(std::string("No control named ") + aName);
  return child;
}
