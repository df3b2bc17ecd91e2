// SPDX-License-Identifier: MIT
// Decodes any bytes as a document file, then encodes the lines in the encoding found: the lines
// hold no CR or LF, and either they read back as they were or the read-back check says why
// not, and the encoding it offers then keeps them. The quick read-back check agrees with
// writing and reading back in every encoding.
#include "common.h"
#include "common/documentfile.h"
#include "common/error.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
  const QByteArray input(reinterpret_cast<const char *>(bytes), qsizetype(size));
  const TDocumentText doc = DecodeDocument(input);
  for (const QString &line : doc.lines)
    fuzz::Require(!line.contains(u'\r') && !line.contains(u'\n'), "a line holds CR or LF");
  TTextEncoding found;
  const QString text = DecodeText(input, &found);
  fuzz::Require(found == doc.encoding, "DecodeText and DecodeDocument disagree");

  // Text that came from Windows-1252 always encodes back into it; the others always encode.
  const QByteArray encoded = EncodeDocument(doc.lines, doc.encoding, doc.lineBreak);
  const QString problem = ReadBackProblem(encoded, doc.lines, doc.encoding);
  const TDocumentText back = DecodeDocument(encoded);
  fuzz::Require(problem.isEmpty() == (back.lines == doc.lines), "read-back check is wrong");
  // The check from the lines alone says the same as writing and reading back, in every
  // encoding (both raise for a character Windows-1252 cannot hold).
  for (const TTextEncoding encoding :
       {TTextEncoding::Utf8, TTextEncoding::Utf8Bom, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE,
        TTextEncoding::Windows1252}) {
    QString written = QStringLiteral("raised"), checked = QStringLiteral("raised");
    try {
      written =
          ReadBackProblem(EncodeDocument(doc.lines, encoding, doc.lineBreak), doc.lines, encoding);
    } catch (const TError &) {
    }
    try {
      checked = ReadBackProblem(doc.lines, encoding, doc.lineBreak);
    } catch (const TError &) {
    }
    fuzz::Require(written == checked, "the read-back check from the lines is wrong");
  }
  if (!problem.isEmpty()) {
    const TTextEncoding offered = ReadBackEncoding(doc.lines, doc.lineBreak);
    fuzz::Require(DecodeDocument(EncodeDocument(doc.lines, offered, doc.lineBreak)).lines ==
                      doc.lines,
                  "the offered encoding does not keep the lines");
  }
  return 0;
}
