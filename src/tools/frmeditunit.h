// SPDX-License-Identifier: MIT
#pragma once

#include "common/documentfile.h"

#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class TMemoField;
class QPushButton;
class QStatusBar;
class QToolBar;

/// A modal plain-text editor for a copy of a text: the whole document (Edit) or the editor text
/// of the secondary data source (Open Editor). It does not know which.
///
/// Create, set tagText, show modally, and read tagText back only after OK. The first status
/// panel counts the lines whenever the text changes. "Load from file" and "Save to file" use the
/// document file rules; a save writes in the encoding and with the first line break the last load
/// found (UTF-8 without a mark and LF when nothing was loaded), through SaveFile.
class TfrmEdit : public QDialog {
  Q_OBJECT

public:
  /// Chooses a file name: for reading when `forSave` is false, for writing otherwise. An empty
  /// name means the dialog was cancelled.
  using TFileChooser = std::function<QString(QWidget *parent, bool forSave)>;

  explicit TfrmEdit(QWidget *parent = nullptr);

  /// Every line of the field followed by CR LF.
  QString tagText() const;
  /// Replaces the content; the text is split into lines at CR LF, CR or LF.
  void SetTagText(const QString &text);

  /// The field's lines (a final line break starts no extra line).
  QStringList Lines() const;
  /// The number of lines the counter shows.
  qint32 LineCount() const;
  /// The counter's text: "Lines: <count>".
  QString CounterText() const;

  /// Replaces the content by the file's lines; on failure shows "Cannot open file "<name>".
  /// <reason>" and keeps the content. Returns whether it loaded.
  bool LoadFromFile(const QString &fileName);
  /// Writes the lines to the file; on failure shows "Cannot create file "<name>". <reason>"
  /// and leaves any old file whole. Returns whether it saved.
  bool SaveToFile(const QString &fileName);
  /// The encoding the last load found, used by the next save.
  TTextEncoding Encoding() const { return fEncoding; }

  /// Replaces the file choosers of "Load from file" and "Save to file" (for tests).
  void SetFileChooser(TFileChooser chooser) { fChooser = std::move(chooser); }

  QToolBar *ToolBar1;
  QAction *tbApply;
  QAction *tbClear;
  QAction *tbLoad;
  QAction *tbSave;
  QAction *tbCancel;
  TMemoField *memo;
  QPushButton *cmdOk;
  QPushButton *cmdCancel;
  QStatusBar *status;
  /// The first status panel (the line counter); four empty panels follow it.
  QLabel *statusCounter;

private:
  void UpdateCounter();

  TTextEncoding fEncoding = kDefaultTextEncoding;
  /// The first line break of the file last loaded; empty (the default, LF) when none was.
  QString fLineBreak;
  TFileChooser fChooser;
};
