// SPDX-License-Identifier: MIT
// Linked into the command-line tool (see strandmill_fast_allocator). A document of a million
// lines is a hundred megabytes of small strings; on 4 KiB pages the kernel takes one fault for
// each page the first time it is touched, a third of the time of a whole read-transform-write. Large (2 MiB) pages
// take one fault per 512 of them. The kernel gives them only where asked (transparent huge pages
// "madvise", Debian's default) and falls back to small pages when it has none.
#include <mimalloc.h>

namespace {

const bool kLargePages = [] {
  mi_option_enable(mi_option_large_os_pages);
  return true;
}();

} // namespace
