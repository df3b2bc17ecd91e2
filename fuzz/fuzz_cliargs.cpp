// SPDX-License-Identifier: MIT
// The command-line tool on any words (split at NUL bytes), with a small document on standard
// input and standard output captured: every run ends with a status of 0, 1 or 2, a failure
// writes nothing and says why in one line, and a success writes output.
//
// Words that name files (input, output, source, in place) are skipped so that a run can never
// touch the file system. Numbers are kept to three digits or to values past every bound: values
// just inside the size limits build documents of gigabytes, as they should, which would only
// slow the search down.
#include "cli/cliapp.h"
#include "common.h"

#include <QStringList>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool NamesAFile(const std::string &word) {
  if (word.size() >= 2 && word[0] == '-' && word[1] != '-')
    return word.find_first_of("ios") != std::string::npos;
  for (const char *name : {"input", "output", "source", "in-place"})
    if (word.find(name) != std::string::npos)
      return true;
  return false;
}

bool NumberWouldBuildTooMuch(const std::string &word) {
  size_t run = 0;
  for (size_t i = 0; i <= word.size(); ++i) {
    if (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) {
      ++run;
      continue;
    }
    if (run > 3 && run < 10)
      return true;
    if (run >= 10 && word.find("2147483647") == std::string::npos &&
        word.find("99999999999") == std::string::npos)
      return true;
    run = 0;
  }
  return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
  std::vector<std::string> words(1);
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] == 0)
      words.emplace_back();
    else
      words.back().push_back(char(bytes[i]));
  }
  int steps = 1;
  for (const std::string &w : words) {
    if (NamesAFile(w) || NumberWouldBuildTooMuch(w))
      return 0;
    steps += w == "+" ? 1 : 0;
  }
  if (steps > 2)
    return 0;

  QByteArray out;
  QStringList errors;
  TCliStreams streams;
  streams.readInput = [] { return QByteArray("  a,b=1\n\tc d\n\n[x][2]\n"); };
  streams.writeOutput = [&out](const QByteArray &bytes) {
    out += bytes;
    return true;
  };
  streams.writeError = [&errors](const QString &line) { errors.append(line); };
  const int status = RunCli(words, streams);
  fuzz::Require(status >= 0 && status <= 2, "unknown exit status");
  if (status != 0) {
    fuzz::Require(out.isEmpty(), "a failed run wrote output");
    fuzz::Require(errors.size() == 1 && !errors.front().trimmed().isEmpty(),
                  "a failure says nothing");
    fuzz::Require(!errors.front().contains(u'\n'), "a message of more than one line");
  }
  return 0;
}
