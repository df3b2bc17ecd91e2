// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class TSpinEdit;

/// Composes a text out of characters that are hard to type (control characters, or any code
/// from 0 to 255) and copies it to the clipboard. It returns nothing: its result is the
/// clipboard. Every button that adds a character appends it at the end of the sequence, never
/// at the caret; "&Paste" inserts the clipboard's text at the caret as a single-line field does.
class TfrmMakeChar : public QDialog {
  Q_OBJECT

public:
  /// Reads the clipboard's text.
  using TReadClipboard = std::function<QString()>;
  /// Replaces the clipboard's text; may raise TError, which is shown in a message box.
  using TWriteClipboard = std::function<void(const QString &)>;

  explicit TfrmMakeChar(QWidget *parent = nullptr);

  /// Replaces the system clipboard by other functions (the window passes its own clipboard
  /// access); empty functions restore the system clipboard.
  void SetClipboard(TReadClipboard aRead, TWriteClipboard aWrite);

  /// The sequence composed so far.
  QString Sequence() const;
  /// Appends one character to the end of the sequence.
  void AppendChar(char16_t aCode);
  /// What "&Add" does: appends the character whose code is the spin field's text; a text that
  /// is not an integer shows "'<text>' is not a valid integer value" and changes nothing.
  void AddValue();
  /// What "&Copy" does: the whole sequence onto the clipboard.
  void CopySequence();
  /// What "&Paste" does: the clipboard's text in place of the selection, at the caret.
  void PasteClipboard();

private:
  QLineEdit *txtSequence;
  TSpinEdit *spnValue;
  QPushButton *cmdAdd;
  QPushButton *cmdClear;
  QPushButton *cmdCopy;
  QPushButton *cmdPaste;
  QPushButton *cmdOK;
  QPushButton *cmdBackspace;
  QPushButton *cmdCR;
  QPushButton *cmdLF;
  QPushButton *cmdTab;
  QPushButton *cmdSpace;
  QPushButton *cmdEOF;

  TReadClipboard fRead;
  TWriteClipboard fWrite;
};
