// SPDX-License-Identifier: MIT
// The three pattern readers on any lines: the inflate pattern, the delimiter pattern of the
// advanced unparse and the interval pattern. Each either reads the pattern or raises TError;
// the delimiter pattern expands no further than it is asked to, and the interval pattern takes
// ascending positions inside the document.
#include "common.h"
#include "common/error.h"
#include "common/integerlistunit.h"
#include "engine/delimiterpattern.h"
#include "engine/inflatepattern.h"
#include "engine/intervalpattern.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const int reader = data.ConsumeIntegralInRange<int>(0, 2);
  QStringList lines = fuzz::Lines(data, 8);
  try {
    if (reader == 0) {
      TIntegerList skips, inserts;
      ParseInflatePattern(lines, skips, inserts);
      fuzz::Require(skips.Count() == lines.size() && inserts.Count() == lines.size(),
                    "one inflate step per line");
    } else if (reader == 1) {
      const qint64 wanted = data.ConsumeIntegralInRange<qint64>(0, 64);
      const TDelimiterPatternExpansion checked = ExpandDelimiterPattern(lines, 0);
      const TDelimiterPatternExpansion some = ExpandDelimiterPattern(lines, wanted);
      fuzz::Require(checked.faultyLine == some.faultyLine, "the check and the expansion disagree");
      fuzz::Require(checked.delimiters.isEmpty(), "a check expanded delimiters");
      fuzz::Require(some.delimiters.size() <= wanted, "expanded past what was asked");
      fuzz::Require(checked.Ok() || some.delimiters.isEmpty(), "a faulty pattern expanded");
    } else {
      const qint32 lineCount = data.ConsumeIntegralInRange<qint32>(0, 5000);
      const TIntegerList taken = ExpandIntervalPattern(lines, lineCount);
      qint32 previous = -1;
      for (const qint32 p : taken.Values()) {
        fuzz::Require(p > previous && p < lineCount, "interval positions out of order or range");
        previous = p;
      }
    }
  } catch (const TError &) {
  }
  return 0;
}
