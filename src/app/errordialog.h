#pragma once

#include <QString>

#include <exception>

namespace lumarko {

// The dialog's text for an error message: the message ends in a full stop, then
// a blank line and the two choices.
QString errorDialogText(const QString &message);

// Shows an error in the modal error dialog. OK returns, so that the caller
// abandons the failing handler and the event loop goes on; Abort ends the
// program at once with exit code 0, saving nothing.
void showErrorDialog(const QString &message);
void showErrorDialog(const std::exception &error);

// Shows the exception being handled; call it only inside a catch block.
void showCurrentException();

} // namespace lumarko
