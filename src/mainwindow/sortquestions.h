// SPDX-License-Identifier: MIT
#pragma once

#include "engine/enginetypes.h"

#include <QMetaType>
#include <optional>

class IQuestions;
class TfrmSort;

/// What the Sort dialog (TfrmSort) answers after OK: a sort by the options, or a shuffle by the
/// seed. Tests queue the same type as a scripted answer (kind "sort"): it is put on the dialog,
/// whose OK path then runs as for real.
struct TSortAnswer {
  bool shuffle = false;
  qint32 seed = 0;
  TSortOptions options = {};
};

Q_DECLARE_METATYPE(TSortAnswer)

/// Puts an answer on the dialog as a user would: the order, the key controls and the seed.
void ConfigureDialog(TfrmSort &aDialog, const TSortAnswer &aAnswer);
/// Reads the answer back from a dialog closed with OK.
TSortAnswer ReadDialog(const TfrmSort &aDialog);

// The question (kind "sort").

/// The Sort dialog with its design defaults.
std::optional<TSortAnswer> AskSort(IQuestions &aQuestions);
