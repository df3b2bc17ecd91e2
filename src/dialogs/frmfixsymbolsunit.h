// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/promptdialog.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QToolButton;

/// Sets up a batch replacement by a symbol table: where the table comes from (clipboard or a
/// file), its kind (key list or XML) and the matching options. Refuses nothing; the dialog never
/// reads a file, it only records the name chosen.
class TfrmFixSymbols : public TPromptDialog {
  Q_OBJECT

public:
  /// Shows the file chooser: parent, starting folder (empty for the chooser's default), filter
  /// and default extension; the chosen full file name, or std::nullopt when cancelled. Tests put
  /// their own chooser in place of the modal one.
  using TBrowseProc =
      std::function<std::optional<QString>(QWidget *parent, const QString &startFolder,
                                           const QString &filter, const QString &defaultExtension)>;

  /// The chooser's filter: table files (bxt, xml), text files, all files.
  static inline const QString kTableFilter =
      QStringLiteral("Bulk Swap Table files (*.bxt *.xml);;Text files (*.txt);;All Files (*.*)");
  static inline const QString kDefaultExtension = QStringLiteral("st");

  explicit TfrmFixSymbols(QWidget *parent = nullptr);

  /// 0 when "Key List" is selected, else 1 ("XML"). Setting clears both buttons and selects
  /// "Key List" for 0, "XML" for 1, none for any other value.
  qint32 tagTableType() const;
  void SetTagTableType(qint32 value);
  /// The file-name list's text. Setting inserts the name at the top of the list when the list
  /// does not hold it yet.
  QString tagTableFile() const;
  void SetTagTableFile(const QString &value);
  /// 0 when "Clipboard" is selected, else 1 ("File"); set like tagTableType.
  qint32 tagTableSource() const;
  void SetTagTableSource(qint32 value);
  bool tagMatchCase() const;
  void SetTagMatchCase(bool value);
  bool tagWholeWord() const;
  void SetTagWholeWord(bool value);

  /// Replaces the modal file chooser; an empty procedure restores it.
  void SetBrowseProc(TBrowseProc proc) { fBrowse = std::move(proc); }
  /// Where the chooser starts: the file-name text when it names an existing folder, else its
  /// folder part when that exists, else empty (the chooser's own default).
  QString BrowseStartFolder() const;
  /// What the browse button does: choose a file, put its name in the list's text, select "XML"
  /// for an extension containing XML (other extensions keep the type), and select "File".
  void Browse();

private:
  QRadioButton *optClipboard;
  QRadioButton *optFile;
  QComboBox *cboFilename;
  QToolButton *spdBrowse;
  QRadioButton *optKeyList;
  QCheckBox *chkMatchCase;
  QCheckBox *chkWholeWord;
  QRadioButton *optXML;

  TBrowseProc fBrowse;
};
