/*
 * Checks the wording of the error dialog through errorDialogText and its behaviour by really
 * opening it with showErrorDialog. That call blocks until the dialog is left, so each test first
 * registers an action and then opens the dialog; a timer runs the action inside the dialog's own
 * event loop. Results come back through local variables captured by reference and are checked
 * after the call has returned.
 */
#include "messageboxwatch.h"

#include <app/errordialog.h>

#include <programinfo.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace lumarko;

namespace {

// The ending that follows each message, after its full stop.
const QString choices =
    QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");

// A dialog the action failed to close is closed with OK after a while, so that
// a fault fails the test instead of hanging it.
void whenErrorDialogOpens(const std::function<void(QMessageBox &)> &action, bool &leftOpen)
{
    // The action is copied because it runs long after this function has returned. leftOpen is a
    // reference, so the caller's variable must live until the dialog is closed.
    whenMessageBoxOpens([action, &leftOpen](QMessageBox &box) {
        action(box);
        // The box is the context of the timer: if it is destroyed within the two seconds, Qt drops
        // the call and leftOpen stays false.
        QTimer::singleShot(2000, &box, [&box, &leftOpen] {
            // Set before the click, since the click ends the dialog and lets the test go on to
            // read the flag.
            leftOpen = true;
            box.button(QMessageBox::Ok)->click();
        });
    });
}

} // namespace

class TestErrorDialog : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void appearance();
    void okChoices_data();
    void okChoices();
};

void TestErrorDialog::text_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no full stop") << "Boom" << "Boom." + choices;
    // A full stop is added only when the message does not already end with one, so the ellipsis in
    // the next row also stays as it is.
    QTest::newRow("full stop kept single") << "Boom." << "Boom." + choices;
    QTest::newRow("ellipsis kept") << "Wait..." << "Wait..." + choices;
    QTest::newRow("full stop only inside") << "Version 2.0 failed" << "Version 2.0 failed." + choices;
    // Nothing is treated specially here: the empty text also gets its full stop.
    QTest::newRow("empty message") << "" << "." + choices;
    QTest::newRow("multi-line message")
        << "First line.\nSecond line" << "First line.\nSecond line." + choices;
    // Written out in full instead of using the constant, so the complete text can be read in one
    // place.
    QTest::newRow("open error")
        << "Unable to open file \"/x/deutsch.txt\": No such file or directory"
        << "Unable to open file \"/x/deutsch.txt\": No such file or directory.\n\n"
           "Press OK to ignore and risk data corruption.\nPress Abort to kill the program.";
    QTest::newRow("range error")
        << "List index (0) out of bounds" << "List index (0) out of bounds." + choices;
    QTest::newRow("non-ASCII message")
        << QString::fromUtf8("Datei „Wörterbuch“ fehlt") << QString::fromUtf8("Datei „Wörterbuch“ fehlt.") + choices;
}

void TestErrorDialog::text()
{
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(errorDialogText(message), expected);
}

void TestErrorDialog::appearance()
{
    // Angle brackets would make Qt guess rich text and swallow the path.
    const QString message = QStringLiteral("Unable to open file \"<folder>/deutsch.txt\": No such file or directory");
    // The values are recorded in the action and compared later. A QCOMPARE inside the lambda would
    // return from the lambda alone, before the click that closes the dialog.
    QString title, text;
    // The starting values here and below differ from the expected ones, so an action that never
    // ran cannot pass the checks.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool okIsDefault = false, okIsEscape = false, applicationModal = false;
    Qt::TextFormat format = Qt::AutoText;
    bool leftOpen = false;
    whenErrorDialogOpens([&](QMessageBox &box) {
        title = box.windowTitle();
        text = box.text();
        icon = box.icon();
        buttons = box.standardButtons();
        okIsDefault = box.defaultButton() == box.button(QMessageBox::Ok);
        okIsEscape = box.escapeButton() == box.button(QMessageBox::Ok);
        applicationModal = box.windowModality() == Qt::ApplicationModal;
        format = box.textFormat();
        box.button(QMessageBox::Ok)->click();
    }, leftOpen);

    showErrorDialog(message);

    // The name and the major and minor parts of the version: "Lumarko V2.0".
    QCOMPARE(title, QStringLiteral("Lumarko V") + QString::fromLatin1(projectVersion).section(u'.', 0, 1));
    // The brackets must come through unchanged, and the message gains its full stop.
    QCOMPARE(text, message + '.' + choices);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::Ok | QMessageBox::Abort);
    QVERIFY(okIsDefault);
    // Escape must mean OK: with Abort in that role, a stray key press would end the program.
    QVERIFY(okIsEscape);
    QVERIFY(applicationModal);
    QCOMPARE(format, Qt::PlainText);
    QVERIFY(!leftOpen);
}

// Every way of leaving the dialog except Abort goes on with the program: a
// choice that aborted would end this test process before its totals.
void TestErrorDialog::okChoices_data()
{
    // The action itself is the test data, so each row is one way of leaving the dialog.
    QTest::addColumn<std::function<void(QMessageBox &)>>("choose");

    // The conversion is spelled out because QTest takes the type of the value as given, and a
    // lambda's own type would not match the column.
    QTest::newRow("OK clicked") << std::function<void(QMessageBox &)>([](QMessageBox &box) {
        box.button(QMessageBox::Ok)->click();
    });
    QTest::newRow("Return") << std::function<void(QMessageBox &)>([](QMessageBox &box) {
        // Keys go to the widget with the focus, as from a real keyboard, or to the box itself when
        // none has it.
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Return);
    });
    QTest::newRow("Escape") << std::function<void(QMessageBox &)>([](QMessageBox &box) {
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Escape);
    });
    // Qt treats closing the window of a message box like its escape button, which is OK here.
    QTest::newRow("window closed") << std::function<void(QMessageBox &)>([](QMessageBox &box) {
        box.close();
    });
}

void TestErrorDialog::okChoices()
{
    QFETCH(std::function<void(QMessageBox &)>, choose);
    bool leftOpen = false;
    whenErrorDialogOpens(choose, leftOpen);

    showErrorDialog(QStringLiteral("Boom"));

    QVERIFY(!leftOpen);
    // The dialog must be gone when the call returns, or it would go on blocking the rest of the
    // program's windows.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QTEST_MAIN(TestErrorDialog)
#include "tst_errordialog.moc"
