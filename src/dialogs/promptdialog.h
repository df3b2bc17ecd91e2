// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QSize>
#include <functional>

class QPushButton;
class QBoxLayout;
class QRadioButton;

/// A radio button with its caption and its designed object name (tests find controls by name).
QRadioButton *Radio(const QString &caption, const char *name, QWidget *parent);

/// Shows a message box for a parameter dialog, titled with the application's display name.
/// Dialogs use it for the faults they find when OK is pressed.
void ShowDialogMessage(QWidget *parent, const QString &text);

/// Replaces what ShowDialogMessage does (tests record the text instead of opening a modal box).
/// An empty procedure restores the message box. Returns the procedure that was in force.
using TDialogMessageProc = std::function<void(QWidget *parent, const QString &text)>;
TDialogMessageProc SetDialogMessageProc(TDialogMessageProc proc);

/// The frame shared by the parameter dialogs: a fixed single border with only a close box (or a
/// sizeable border), an 8-point sans-serif font, "&Ok" as the default button (Enter) and
/// "&Cancel" as the cancel button (Escape; the close box cancels too).
///
/// OK runs CheckInput(); the dialog closes with OK only when it returns true, otherwise it stays
/// open with everything typed unchanged.
///
/// When shown, the dialog gives the keyboard focus to FirstControl() unless the subclass focused
/// a control itself, so a user can type a value and press Enter.
class TPromptDialog : public QDialog {
  Q_OBJECT

public:
  enum class TBorder { Fixed, Sizeable };

  /// designSize is the designed client size; the dialog grows beyond it only when its contents
  /// need more room.
  TPromptDialog(QWidget *parent, QSize designSize, TBorder border, bool buttonPictures);

  QPushButton *OkButton() const { return fOk; }
  QPushButton *CancelButton() const { return fCancel; }

protected:
  /// Checks the input when OK is pressed; true closes the dialog with OK.
  virtual bool CheckInput() { return true; }
  /// A row holding the OK and Cancel buttons at its right end, for the subclass's layout.
  QBoxLayout *ButtonRow() const { return fButtonRow; }
  void showEvent(QShowEvent *event) override;
  /// The control that receives the focus when the dialog is shown: by default the first of the
  /// subclass's controls in tab order that takes the focus (never Ok or Cancel).
  virtual QWidget *FirstControl() const;

private:
  void FitSize();

  QSize fDesignSize;
  TBorder fBorder;
  QPushButton *fOk;
  QPushButton *fCancel;
  QBoxLayout *fButtonRow;
};
