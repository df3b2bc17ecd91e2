// SPDX-License-Identifier: MIT
#pragma once

#include "common/savefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

// Reading and writing document files.
//
// A document file is read and split into lines. Its encoding is found from its first bytes:
// a UTF-8, UTF-16 little-endian or UTF-16 big-endian byte-order mark selects that encoding (the
// mark is not part of the text). Without a mark the file is UTF-8 when every byte of it is valid
// UTF-8, and Windows-1252 otherwise; the five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the control characters of the same value, so every byte sequence
// decodes and a line that was not changed is written back with the same bytes. Where a mark's
// promise does not hold (a UTF-8 mark before invalid UTF-8, a UTF-16 mark before an odd number
// of bytes), the whole file, mark included, is read as Windows-1252 for the same reason.
//
// Lines are split at CR LF, CR or LF; a terminator at the very end starts no extra line. The
// encoding and the first terminator found are remembered so that a save can write the file the
// way it came. Saving writes every line followed by the terminator, the last line included.
//
// Every save goes through SaveFile (common/savefile.h): a regular file is replaced atomically
// and a failed save leaves it as it was; links, devices, FIFOs and the standard output are
// written as SaveFile describes. Failures raise TFileError with the system's reason and the
// file's name.

/// The encodings a document can be read and written in.
enum class TTextEncoding {
  Utf8,       ///< UTF-8 without a byte-order mark.
  Utf8Bom,    ///< UTF-8 with the mark EF BB BF.
  Utf16LE,    ///< UTF-16 little-endian with the mark FF FE.
  Utf16BE,    ///< UTF-16 big-endian with the mark FE FF.
  Windows1252 ///< Windows-1252 (undefined bytes map to U+0081, U+008D, U+008F, U+0090, U+009D).
};

/// The encoding a document that was never read from a file is written in.
inline constexpr TTextEncoding kDefaultTextEncoding = TTextEncoding::Utf8;

/// The line terminator written when none is remembered: LF, this platform's line break.
inline const QString kDefaultLineBreak = QStringLiteral("\n");

/// A document as read from bytes: its lines, the encoding found and the first line terminator.
struct TDocumentText {
  QStringList lines;
  TTextEncoding encoding = kDefaultTextEncoding;
  /// "\r\n", "\r" or "\n": the first terminator in the text; "" when it has none.
  QString lineBreak;
};

/// Reports reading progress: bytes read so far and the file's size, -1 when the size is not
/// known (a FIFO or a device, whose read also reports while it waits for data). Returning false
/// cancels.
using TProgressProc = std::function<bool(qint64 done, qint64 total)>;

/// Raised by ReadDocumentFile when its progress callback cancels the read.
class TOperationCancelled : public TError {
public:
  TOperationCancelled() : TError(QStringLiteral("Operation cancelled.")) {}
};

/// A short name of the encoding for status texts: "UTF-8", "UTF-8 BOM", "UTF-16 LE",
/// "UTF-16 BE" or "Windows-1252".
QString EncodingName(TTextEncoding encoding);

/// Decodes the bytes of a document file (rules above) into its lines. Never fails.
TDocumentText DecodeDocument(const QByteArray &bytes);

/// Decodes the bytes by the same rules into one text, line terminators kept as they are.
/// `encoding`, when given, receives the encoding found. Never fails.
QString DecodeText(const QByteArray &bytes, TTextEncoding *encoding = nullptr);

/// The bytes of a document file: the encoding's byte-order mark, then every line followed by
/// `lineBreak` (kDefaultLineBreak when empty). Unpaired surrogates are kept in UTF-16 and
/// written as U+FFFD in UTF-8. Raises TError when a line holds a character that Windows-1252
/// cannot represent, naming the line and the character.
QByteArray EncodeDocument(const QStringList &lines, TTextEncoding encoding,
                          const QString &lineBreak);

/// The bytes of a document file (see EncodeDocument), made piece by piece so that they need
/// never be held whole: a save streams them into the file.
class TDocumentEncoder {
public:
  /// The bytes never exceed this many per piece.
  static constexpr qsizetype kPieceSize = qsizetype(1) << 20;

  /// Raises what EncodeDocument raises, so that WriteTo never does. Keeps a reference to
  /// aLines, which must outlive the encoder unchanged.
  TDocumentEncoder(const QStringList &aLines, TTextEncoding aEncoding, const QString &aLineBreak);

  /// Hands every byte to aSink, in pieces of at most kPieceSize bytes, in order; stops early
  /// when aSink returns false.
  void WriteTo(const TByteSink &aSink) const;

  /// A source for SaveFile.
  TByteSource Source() const;

  /// Why the bytes would not read back as the lines (see ReadBackProblem); empty when they
  /// would. Found without writing them in all but rare cases.
  QString ReadBackProblem() const;

private:
  const QStringList &fLines;
  TTextEncoding fEncoding;
  QString fLineBreak;
  /// Windows-1252: whether the constructor's check found that the lines surely read back.
  std::optional<bool> fSurelyReadsBack;
};

/// Why the lines, written in `encoding` with `lineBreak` (see EncodeDocument), would not read
/// back as the same lines, as a sentence for the user; empty when they would. A text whose first
/// bytes look like another encoding's mark, Windows-1252 bytes that form valid UTF-8, or an
/// unpaired surrogate in UTF-8 do not read back. Raises what EncodeDocument raises.
QString ReadBackProblem(const QStringList &lines, TTextEncoding encoding, const QString &lineBreak);
/// The same check on bytes EncodeDocument made of the lines in `encoding`.
QString ReadBackProblem(const QByteArray &bytes, const QStringList &lines, TTextEncoding encoding);

/// The encoding to offer when the lines do not read back in theirs: UTF-8, or UTF-8 with its
/// mark when the text begins with U+FEFF, or UTF-16 LE when only UTF-16 keeps every character.
TTextEncoding ReadBackEncoding(const QStringList &lines, const QString &lineBreak);

/// Files are read in pieces of this many bytes; ReadDocumentFile decodes the lines of each piece
/// as it arrives, so that the file's bytes are not held whole next to its lines.
inline constexpr qsizetype kReadPieceSize = qsizetype(1) << 20;

/// The largest file ReadFileBytes reads: 2 GiB, the most text a document can hold.
inline constexpr qint64 kMaxFileSize = qint64(1) << 31;

/// Reads a whole file; a file larger than kMaxFileSize is refused. `progress`, when given, is
/// called as the bytes arrive; when it returns false the read stops with TOperationCancelled.
/// Raises TError with the system's reason and the file's name when the file cannot be read.
QByteArray ReadFileBytes(const QString &path, const TProgressProc &progress = {});

/// Reads a stream to its end in chunks through `read`, which fills at most `size` bytes at `data`
/// and returns how many it placed (0 at the end, -1 on a failure). Like a file, the stream is
/// refused as soon as it passes `maxSize` bytes, before the rest is read; a failure and the
/// refusal raise TError naming the stream `name`.
QByteArray ReadStreamBytes(const std::function<qint64(char *data, qint64 size)> &read,
                           const QString &name, qint64 maxSize = kMaxFileSize);

/// Reads and decodes a document file. `progress`, when given, is called as the bytes arrive;
/// when it returns false the read stops with TOperationCancelled. Raises TError with the
/// system's reason and the file's name when the file cannot be read.
TDocumentText ReadDocumentFile(const QString &path, const TProgressProc &progress = {});

/// Changes a text in place, each code unit by itself (see TDocumentLineReader::Next).
using TUnitMap = void (*)(QString &);

/// A document file read a piece at a time, for a caller that handles each line on its own: the
/// lines come decoded exactly as ReadDocumentFile decodes them, but never all at once. Opening
/// reads the file through once to learn what ReadDocumentFile learns only at its end: the
/// encoding, the first line terminator and the number of lines.
class TDocumentLineReader {
public:
  /// Opens and surveys aPath. Raises TError as ReadDocumentFile does.
  explicit TDocumentLineReader(const QString &aPath);
  ~TDocumentLineReader();
  TDocumentLineReader(const TDocumentLineReader &) = delete;
  TDocumentLineReader &operator=(const TDocumentLineReader &) = delete;

  /// Whether the file can be read this way: a regular file, not UTF-16 (which is decoded whole).
  /// When not, Next gives nothing: read it with ReadDocumentFile.
  bool Streamable() const;
  TTextEncoding Encoding() const;
  /// The first line terminator, "" when there is none.
  QString LineBreak() const;
  qsizetype LineCount() const;

  /// The next lines, about a read piece's worth; none once every line was given. Raises TError
  /// when the file is no longer what the survey found.
  QStringList Next();
  /// Next, where the lines may point into aText instead of holding their own text (see
  /// QString::fromRawData): aText must outlive them and every copy of them, unchanged. Cheaper
  /// for lines that are written out and dropped. aMap, when set, is run on the lines' text
  /// before they are given (on aText at once, or on each line): it must change each code unit
  /// by itself and never one to or from CR or LF.
  QStringList Next(QString &aText, TUnitMap aMap = nullptr);

private:
  QStringList Next(QString &aText, bool aBorrow, TUnitMap aMap);

  struct TImpl;
  std::unique_ptr<TImpl> fImpl;
};

/// A document file read a piece at a time from its end, for a caller that wants the lines last
/// first: the survey of TDocumentLineReader, then the lines from the last piece to the first. A
/// piece is cut at a line's start (never inside a CR LF) and its lines come in the document's
/// order, decoded exactly as ReadDocumentFile decodes them.
class TDocumentBackwardReader {
public:
  /// Opens and surveys aPath, to be read in pieces of about a quarter of kReadPieceSize (a few
  /// thousand lines). Raises TError as ReadDocumentFile does.
  explicit TDocumentBackwardReader(const QString &aPath);
  /// The same, in pieces of about aPieceSize bytes (more when a line is longer).
  TDocumentBackwardReader(const QString &aPath, qsizetype aPieceSize);
  ~TDocumentBackwardReader();
  TDocumentBackwardReader(const TDocumentBackwardReader &) = delete;
  TDocumentBackwardReader &operator=(const TDocumentBackwardReader &) = delete;

  /// See TDocumentLineReader: when not streamable, Previous gives nothing.
  bool Streamable() const;
  TTextEncoding Encoding() const;
  /// The first line terminator of the file, "" when there is none.
  QString LineBreak() const;
  qsizetype LineCount() const;

  /// The lines just before those given so far, in the document's order: the last lines of the
  /// document first, about a piece's worth; none once the first line was given. Raises TError
  /// when the file is no longer what the survey found.
  QStringList Previous();
  /// Previous, where the lines may point into aText (see TDocumentLineReader::Next).
  QStringList Previous(QString &aText);
  /// Previous with the piece's lines last first, pointing into aText, where they follow each
  /// other in that order with the first line break after each: such lines are written at once
  /// (see TDocumentLineWriter::Write).
  QStringList PreviousReversed(QString &aText);

private:
  /// Which texts the lines of a piece have.
  enum class TTexts {
    Own,              ///< Each its own.
    Borrowed,         ///< They point into the piece's text.
    BorrowedReversed, ///< Last first, pointing into a text laid out in that order.
  };

  QStringList Previous(QString &aText, TTexts aTexts);
  /// aLines last first, in aText (which they may point into) laid out in that order.
  QStringList Reversed(const QStringList &aLines, QString &aText) const;

  struct TImpl;
  std::unique_ptr<TImpl> fImpl;
};

/// Writes a document a few lines at a time, with the very bytes TDocumentEncoder writes for the
/// whole, for lines that are never all at once (see TDocumentLineReader).
class TDocumentLineWriter {
public:
  /// aLineBreak: kDefaultLineBreak when empty.
  TDocumentLineWriter(TTextEncoding aEncoding, const QString &aLineBreak, const TByteSink &aSink);
  ~TDocumentLineWriter();
  TDocumentLineWriter(const TDocumentLineWriter &) = delete;
  TDocumentLineWriter &operator=(const TDocumentLineWriter &) = delete;

  /// Writes the next lines. False when they might not read back as they are or cannot be written
  /// in the encoding at all (see TDocumentEncoder), or when the sink wants no more; then nothing
  /// more is written (the bytes of some of these lines may have gone to the sink already), and the
  /// caller drops what it wrote and writes the document whole, which tells why.
  ///
  /// aText: the text the lines may point into (see TDocumentLineReader::Next), if any; the
  /// lines that still do are written faster.
  bool Write(const QStringList &aLines, QStringView aText = {});
  /// Writes the next line, made of the parts one after the other, exactly as Write writes that
  /// one line, without building it when it can. False as Write.
  bool WriteLine(std::initializer_list<QStringView> aParts);
  /// Writes aText as the next part of a line that is written in parts, without its line break:
  /// the first part begins the line (after the lines written), EndLine ends it; no Write or
  /// Finish while it is open. False as Write is: when the line so far might not read back or
  /// cannot be written, or the sink wants no more.
  bool WritePart(QStringView aText);
  /// Ends the line written in parts with its line break; nothing when no part was written.
  /// False as WritePart.
  bool EndLine();
  /// Hands over the last bytes. False when the whole might not read back as it is, which only
  /// the whole tells (Windows-1252 that could pass for UTF-8), or when Write failed.
  bool Finish();

private:
  struct TImpl;
  std::unique_ptr<TImpl> fImpl;
};

/// Encodes the lines (see EncodeDocument) and saves them with SaveFile; `wait` says whether a
/// FIFO nobody reads is waited for.
void WriteDocumentFile(const QString &path, const QStringList &lines, TTextEncoding encoding,
                       const QString &lineBreak, TFifoWait wait = TFifoWait::ForReader);
