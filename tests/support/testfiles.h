// SPDX-License-Identifier: MIT
#pragma once

// File helpers shared by the tests that write fixtures and read results back.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>

/// Creates or replaces the file with exactly these bytes; a failure fails the calling test.
inline void WriteBytes(const QString &aPath, const QByteArray &aBytes) {
  QFile file(aPath);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(aBytes), aBytes.size());
}

/// The file's bytes, or "<missing>" when it cannot be read.
inline QByteArray ReadBytes(const QString &aPath) {
  QFile file(aPath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
