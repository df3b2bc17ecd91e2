// SPDX-License-Identifier: MIT
// The sort shared by the two cores: each half sorted on its own, the halves merged in two parts.
#include "common/bothcores.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {

/// A key with many repeats and the item's first place, which breaks the ties: a total order.
using TItem = std::pair<int, int>;

enum class TShape { Random, Sorted, Reversed, HalvesApart, HalvesSwapped, FewKeys, Interleaved };

std::vector<TItem> Items(TShape aShape, int aCount) {
  QRandomGenerator random(11);
  std::vector<TItem> items(std::size_t(aCount), TItem{0, 0});
  for (int i = 0; i < aCount; ++i) {
    int key = 0;
    switch (aShape) {
    case TShape::Random:
      key = int(random.bounded(1000000));
      break;
    case TShape::Sorted:
      key = i;
      break;
    case TShape::Reversed:
      key = aCount - i;
      break;
    case TShape::HalvesApart: // each half reversed, the whole first before the whole second
      key = i < aCount / 2 ? aCount / 2 - i : 2 * aCount - i;
      break;
    case TShape::HalvesSwapped: // the whole second half comes before the whole first
      key = i < aCount / 2 ? aCount + i : i;
      break;
    case TShape::FewKeys:
      key = int(random.bounded(3));
      break;
    case TShape::Interleaved: // the halves alternate in the result
      key = i < aCount / 2 ? 2 * i : 2 * (i - aCount / 2) + 1;
      break;
    }
    items[std::size_t(i)] = {key, i};
  }
  return items;
}

} // namespace

Q_DECLARE_METATYPE(TShape)

class TestBothCores : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void sortMatchesOneCore_data() {
    QTest::addColumn<TShape>("shape");
    QTest::addColumn<int>("count");
    const int many = int(kLinesWorthTwoCores);
    const std::pair<const char *, TShape> shapes[] = {{"random", TShape::Random},
                                                      {"sorted", TShape::Sorted},
                                                      {"reversed", TShape::Reversed},
                                                      {"halves apart", TShape::HalvesApart},
                                                      {"halves swapped", TShape::HalvesSwapped},
                                                      {"few keys", TShape::FewKeys},
                                                      {"interleaved", TShape::Interleaved}};
    for (const auto &[name, shape] : shapes) {
      QTest::addRow("%s, one core", name) << shape << many - 1;
      QTest::addRow("%s, two cores, even", name) << shape << 2 * many;
      QTest::addRow("%s, two cores, odd", name) << shape << 2 * many + 1;
    }
  }

  void sortMatchesOneCore() {
    QFETCH(TShape, shape);
    QFETCH(int, count);
    std::vector<TItem> items = Items(shape, count);
    std::vector<TItem> expected = items;
    std::sort(expected.begin(), expected.end());
    SortOnBothCores(items, std::less<TItem>());
    QVERIFY(items == expected);
  }
};

QTEST_GUILESS_MAIN(TestBothCores)
#include "tst_bothcores.moc"
