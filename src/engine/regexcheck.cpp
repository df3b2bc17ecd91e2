// SPDX-License-Identifier: MIT
#include "engine/regexcheck.h"

#include <iterator>
#include <mutex>

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace {

/// The JIT stack a search may grow into before it gives up, as the toolkit's expressions allow:
/// a search starts on the library's own 32 KiB and moves to this one when that runs out.
constexpr PCRE2_SIZE kJitStackStart = 32 * 1024;
constexpr PCRE2_SIZE kJitStackLimit = 512 * 1024;

/// What one thread searches with: a match context, match data with room for the captures of the
/// expressions it has searched with, and (once a search needed it) the larger JIT stack. Made
/// once per thread, on its first search.
class TThreadSearch {
public:
  TThreadSearch();
  ~TThreadSearch();
  TThreadSearch(const TThreadSearch &) = delete;
  TThreadSearch &operator=(const TThreadSearch &) = delete;

  pcre2_match_context *Context() const { return fContext; }
  /// Match data with room for aPairs offset pairs (aCode's captures and the whole match), or
  /// nullptr when memory is short.
  pcre2_match_data *Data(const pcre2_code *aCode, quint32 aPairs);
  /// Makes the larger JIT stack; false when the thread has it already or it cannot be had.
  bool GrowStack();

private:
  static pcre2_jit_stack *Stack(void *aSearch);

  pcre2_match_context *fContext = nullptr;
  pcre2_match_data *fData = nullptr;
  pcre2_jit_stack *fStack = nullptr;
};

TThreadSearch::TThreadSearch() : fContext(pcre2_match_context_create(nullptr)) {
  if (fContext)
    pcre2_jit_stack_assign(fContext, &TThreadSearch::Stack, this);
}

TThreadSearch::~TThreadSearch() {
  pcre2_jit_stack_free(fStack);
  pcre2_match_data_free(fData);
  pcre2_match_context_free(fContext);
}

pcre2_jit_stack *TThreadSearch::Stack(void *aSearch) {
  return static_cast<TThreadSearch *>(aSearch)->fStack;
}

pcre2_match_data *TThreadSearch::Data(const pcre2_code *aCode, quint32 aPairs) {
  if (!fContext)
    return nullptr;
  if (!fData || pcre2_get_ovector_count(fData) < aPairs) {
    pcre2_match_data_free(fData);
    fData = pcre2_match_data_create_from_pattern(aCode, nullptr);
  }
  return fData;
}

bool TThreadSearch::GrowStack() {
  if (fStack)
    return false;
  fStack = pcre2_jit_stack_create(kJitStackStart, kJitStackLimit, nullptr);
  return fStack != nullptr;
}

thread_local TThreadSearch threadSearch;

/// Whether aText holds no surrogate at all, so that it is well-formed UTF-16.
bool WithoutSurrogates(QStringView aText) {
  // Written so that the compiler checks many units at a time.
  const char16_t *units = aText.utf16();
  unsigned any = 0;
  for (qsizetype i = 0; i < aText.size(); ++i)
    any |= unsigned((units[i] & 0xF800u) == 0xD800u);
  return any == 0;
}

/// `text` with every surrogate that is not part of a pair replaced by U+FFFD, or a null text when
/// it has none. The expression library refuses to search ill-formed UTF-16.
QString WithoutLoneSurrogates(QStringView text) {
  QString result;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    if (c.isSurrogate()) {
      if (result.isNull())
        result = text.toString();
      result[i] = QChar::ReplacementCharacter;
    }
  }
  return result;
}

} // namespace

TLineRegEx::TLineRegEx(const QString &aPattern, Qt::CaseSensitivity aCase) : fPattern(aPattern) {
  uint32_t options = PCRE2_UTF | PCRE2_DOTALL;
  if (aCase == Qt::CaseInsensitive)
    options |= PCRE2_CASELESS;
  PCRE2_SIZE offset = 0;
  fCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(fPattern.utf16()), PCRE2_SIZE(fPattern.size()),
                        options, &fErrorCode, &offset, nullptr);
  if (!fCode) {
    fErrorOffset = qsizetype(offset);
    return;
  }
  // Without the JIT (a machine it does not support) the library interprets the expression.
  fJit = pcre2_jit_compile(fCode, PCRE2_JIT_COMPLETE) == 0;
  quint32 captures = 0;
  pcre2_pattern_info(fCode, PCRE2_INFO_CAPTURECOUNT, &captures);
  fPairs = captures + 1;
}

TLineRegEx::~TLineRegEx() {
  pcre2_code_free(fCode);
}

std::shared_ptr<const TLineRegEx> TLineRegEx::Shared(const QString &aPattern) {
  static std::mutex mutex;
  static std::shared_ptr<const TLineRegEx> last;
  const std::lock_guard<std::mutex> lock(mutex);
  if (!last || last->Pattern() != aPattern)
    last = std::make_shared<const TLineRegEx>(aPattern);
  return last;
}

QString TLineRegEx::ErrorText() const {
  if (fPattern.isEmpty())
    return QStringLiteral("empty expression (pos 1)");
  if (fCode)
    return QString();
  char16_t reason[256] = {};
  const int length = pcre2_get_error_message(fErrorCode, reinterpret_cast<PCRE2_UCHAR *>(reason),
                                             std::size(reason));
  return QStringLiteral("%1 (pos %2)")
      .arg(QString::fromUtf16(reason, qMax(length, 0)))
      .arg(fErrorOffset + 1);
}

TRegExSearch TLineRegEx::SearchOnce(QStringView aText) const {
  if (!fCode)
    return TRegExSearch::Aborted;
  // The library takes no null subject, not even an empty one.
  static const char16_t nothing = 0;
  const auto subject = reinterpret_cast<PCRE2_SPTR>(aText.utf16() ? aText.utf16() : &nothing);
  const auto length = PCRE2_SIZE(aText.size());
  pcre2_match_data *data = threadSearch.Data(fCode, fPairs);
  if (!data)
    return TRegExSearch::Aborted;
  // pcre2_match checks the text before it runs the JIT code; a text without surrogates needs
  // no check.
  const auto match = fJit && WithoutSurrogates(aText) ? &pcre2_jit_match : &pcre2_match;
  int result = match(fCode, subject, length, 0, 0, data, threadSearch.Context());
  if (result == PCRE2_ERROR_JIT_STACKLIMIT && threadSearch.GrowStack())
    result = match(fCode, subject, length, 0, 0, data, threadSearch.Context());
  if (result >= 0)
    return TRegExSearch::Match;
  return result == PCRE2_ERROR_NOMATCH ? TRegExSearch::NoMatch : TRegExSearch::Aborted;
}

TRegExSearch TLineRegEx::Search(QStringView aText) const {
  const TRegExSearch outcome = SearchOnce(aText);
  if (outcome != TRegExSearch::Aborted)
    return outcome;
  // A half of a surrogate pair (a line cut between the two) is searched as U+FFFD.
  const QString wellFormed = WithoutLoneSurrogates(aText);
  return wellFormed.isNull() ? outcome : SearchOnce(wellFormed);
}

QString RegExErrorText(const QString &aPattern) {
  return TLineRegEx(aPattern).ErrorText();
}
