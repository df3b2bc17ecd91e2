// SPDX-License-Identifier: MIT
#pragma once

#include "common/error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

/// How SaveFile writes a path, found from what the path names when the save starts.
enum class TSaveMethod {
  /// A regular file or a new path: a temporary file in the same folder is written, synced and
  /// renamed over the old one, which keeps its mode, owner and group.
  Replace,
  /// A regular file with several hard links, or in a folder that cannot take a temporary file:
  /// the file is truncated and rewritten, so that every link still sees it.
  RewriteInPlace,
  /// A character device or a FIFO: opened and written through, never replaced.
  WriteThrough,
  /// "-", or the very file the process's standard output is (/dev/stdout, /proc/self/fd/1):
  /// written to file descriptor 1 as it stands (appending where it appends).
  StandardOutput,
};

/// Whether a save into a FIFO that nobody reads waits for a reader (a command-line tool, like
/// the shell, does) or fails at once (an interactive window must not hang).
enum class TFifoWait { ForReader, Never };

/// The method SaveFile would use for aPath; symbolic links are followed to their final target.
/// Raises TFileError for a loop of links, a directory, a socket or any other kind of file, and
/// for a regular file the user may not write.
TSaveMethod SaveMethodFor(const QString &aPath);

/// Takes bytes piece by piece, in order; returns false when it wants no more.
using TByteSink = std::function<bool(QByteArrayView aBytes)>;

/// Produces the bytes of a save: hands them to the sink piece by piece, in order, and stops
/// early when the sink returns false. It must not raise once it has handed over a piece.
using TByteSource = std::function<void(const TByteSink &aSink)>;

/// Writes aBytes to aPath with the method SaveMethodFor gives. Every write, the sync and the
/// close are checked: with Replace a failure leaves the old file whole; with RewriteInPlace the
/// error says that the file may be incomplete. Failures raise TFileError naming aPath and the
/// system's reason.
void SaveFile(const QString &aPath, const QByteArray &aBytes,
              TFifoWait aWait = TFifoWait::ForReader);

/// SaveFile for bytes that are made as they are written, so that they are never held whole.
void SaveFile(const QString &aPath, const TByteSource &aSource,
              TFifoWait aWait = TFifoWait::ForReader);

/// SaveFile by Replace only, for a source that may raise part-way: the temporary file is then
/// removed, the exception goes on to the caller and the old file is left as it was. Returns
/// false, having written nothing, when aPath is not saved by Replace (or its folder cannot take
/// the temporary file, or the owner cannot be kept).
bool ReplaceFile(const QString &aPath, const TByteSource &aSource);
