#include "messageboxwatch.h"

#include <app/errordialog.h>
#include <app/lumarkoapplication.h>

#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>

using namespace lumarko;

namespace {

// Run with this argument, the test program is the child for the Abort test.
constexpr char abortChildArgument[] = "--abort-child";
// Printed by the child when its error dialog is open, just before Abort.
constexpr char abortChildMarker[] = "error dialog open";

// The error dialog runs its own event loop inside notify(): its text is
// recorded and it is answered with the given button.
void answerErrorDialog(QMessageBox::StandardButton answer, QString &shownText)
{
    whenMessageBoxOpens([answer, &shownText](QMessageBox &box) {
        shownText = box.text();
        box.button(answer)->click();
    });
}

// The child: an error escapes a timer handler, the dialog shows it and Abort is
// pressed. Abort must end the process with code 0 at once; every other way
// out of here exits with a code the test rejects.
int runAbortChild(int argc, char **argv)
{
    LumarkoApplication application(argc, argv);
    QTimer failing;
    failing.setSingleShot(true);
    QObject::connect(&failing, &QTimer::timeout, [] {
        throw std::runtime_error("Unable to open file \"/x/deutsch.txt\": No such file or directory");
    });
    failing.start(0);

    whenMessageBoxOpens([](QMessageBox &box) {
        // Abort ends the process without flushing anything.
        std::fputs(abortChildMarker, stdout);
        std::fflush(stdout);
        box.button(QMessageBox::Abort)->click();
    });

    QTimer::singleShot(20000, &application, [] { QApplication::exit(2); });
    const int code = application.exec();
    return code == 0 ? 3 : code;
}

} // namespace

class TestLumarkoApplication : public QObject
{
    Q_OBJECT

public:
    enum class Source { TimerSlot, KeyPress, QueuedCall };
    Q_ENUM(Source)

private slots:
    void handlerErrorsReachTheDialog_data();
    void handlerErrorsReachTheDialog();
    void abortEndsTheProgramWithExitCodeZero();
    void iconHasEveryDrawnSize_data();
    void iconHasEveryDrawnSize();
    void iconScalesToOtherSizes();
    void waylandPlatforms_data();
    void waylandPlatforms();
};

void TestLumarkoApplication::handlerErrorsReachTheDialog_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<bool>("standardException");
    QTest::addColumn<QString>("message");

    QTest::newRow("timer slot, open error")
        << Source::TimerSlot << true
        << "Unable to open file \"/x/deutsch.txt\": No such file or directory";
    QTest::newRow("key press, range error")
        << Source::KeyPress << true << "List index (0) out of bounds";
    QTest::newRow("queued call, message with full stop")
        << Source::QueuedCall << true << "Cannot use find on unsorted list.";
    QTest::newRow("timer slot, not a standard exception")
        << Source::TimerSlot << false << "An unknown error occurred";
}

void TestLumarkoApplication::handlerErrorsReachTheDialog()
{
    QFETCH(Source, source);
    QFETCH(bool, standardException);
    QFETCH(QString, message);
#if defined(__SANITIZE_ADDRESS__)
    // Unwinding through QtWidgets' key handling, which is built without
    // exception cleanups, leaks inside Qt; the window's own key handlers
    // therefore catch before it, and this net is checked in plain builds.
    if (source == Source::KeyPress)
        QSKIP("an error unwinding through Qt's key handling leaks inside Qt");
#endif

    const std::function<void()> handler = [&] {
        if (standardException)
            throw std::runtime_error(message.toStdString());
        throw 42;
    };
    QString shownText;
    answerErrorDialog(QMessageBox::Ok, shownText);

    QTimer timer;
    QLineEdit edit;
    switch (source) {
    case Source::TimerSlot:
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, handler);
        timer.start(0);
        break;
    case Source::KeyPress:
        connect(&edit, &QLineEdit::textEdited, handler);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::keyClick(&edit, Qt::Key_A);
        break;
    case Source::QueuedCall:
        QMetaObject::invokeMethod(this, handler, Qt::QueuedConnection);
        break;
    }

    QTRY_COMPARE(shownText, errorDialogText(message));
    // After OK the event loop goes on delivering events.
    bool delivered = false;
    QTimer::singleShot(0, this, [&delivered] { delivered = true; });
    QTRY_VERIFY(delivered);
}

void TestLumarkoApplication::abortEndsTheProgramWithExitCodeZero()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(abortChildArgument)});
    QVERIFY2(child.waitForFinished(30000), "the child did not end");

    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.readAllStandardOutput(), QByteArray(abortChildMarker));
    QCOMPARE(child.exitCode(), 0);
}

void TestLumarkoApplication::iconHasEveryDrawnSize_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 22, 24, 32, 48, 64, 128})
        QTest::addRow("%d px", size) << size;
}

// The drawn PNG of each size is used as it is, not a scaled neighbour.
void TestLumarkoApplication::iconHasEveryDrawnSize()
{
    QFETCH(int, size);
    const QImage drawn(QStringLiteral(":/icons/lumarko-%1.png").arg(size));
    QVERIFY(!drawn.isNull());
    QCOMPARE(drawn.size(), QSize(size, size));

    const QImage shown = QApplication::windowIcon().pixmap(QSize(size, size)).toImage();
    // Pixmaps hold premultiplied pixels; compare both in that form.
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// What the window manager is handed: the drawn sizes up to 128 px (X11 gets
// every size before the window maps); sizes in between, as fractional screen
// scales ask for, come out at their size.
void TestLumarkoApplication::iconScalesToOtherSizes()
{
    const QIcon icon = QApplication::windowIcon();
    QCOMPARE(icon.availableSizes(),
             QList<QSize>({{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    for (int size : {20, 40, 96})
        QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
}

void TestLumarkoApplication::waylandPlatforms_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("wayland");

    QTest::newRow("wayland") << "wayland" << true;
    QTest::newRow("wayland-egl") << "wayland-egl" << true;
    QTest::newRow("wayland-brcm") << "wayland-brcm" << true;
    QTest::newRow("xcb") << "xcb" << false;
    QTest::newRow("offscreen") << "offscreen" << false;
    QTest::newRow("eglfs") << "eglfs" << false;
}

// The exit without teardown applies to every Wayland plugin, never elsewhere.
void TestLumarkoApplication::waylandPlatforms()
{
    QFETCH(QString, platform);
    QFETCH(bool, wayland);
    QCOMPARE(LumarkoApplication::isWaylandPlatform(platform), wayland);
}

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], abortChildArgument) == 0)
        return runAbortChild(argc, argv);
    LumarkoApplication application(argc, argv);
    TestLumarkoApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lumarkoapplication.moc"
