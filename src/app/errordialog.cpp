#include <app/errordialog.h>

#include <programinfo.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>

namespace lumarko {

QString errorDialogText(const QString &message)
{
    QString text = message;
    if (!text.endsWith(u'.'))
        text += u'.';
    text += QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");
    return text;
}

void showErrorDialog(const QString &message)
{
    // Titled like the application, not like the window with its longer caption.
    // Parented to the active window so that it opens over it; before the main
    // window is shown there is none.
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(applicationTitle),
                    errorDialogText(message), QMessageBox::Ok | QMessageBox::Abort,
                    QApplication::activeWindow());
    // Messages carry paths and system texts, never markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    // Escape and closing the dialog must never abort: they act as OK.
    box.setEscapeButton(QMessageBox::Ok);
    if (box.exec() == QMessageBox::Abort) {
        // Nothing is ever saved, so there is nothing to flush or tidy up; running
        // destructors could only raise further errors.
        std::_Exit(0);
    }
}

void showErrorDialog(const std::exception &error)
{
    showErrorDialog(QString::fromUtf8(error.what()));
}

void showCurrentException()
{
    try {
        throw;
    } catch (const std::exception &error) {
        showErrorDialog(error);
    } catch (...) {
        showErrorDialog(QStringLiteral("An unknown error occurred"));
    }
}

} // namespace lumarko
