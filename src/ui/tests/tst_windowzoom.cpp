/*
 * Checks that the search box and the two dictionary views of a real window change text size
 * together, by keys and by wheel, and that other keys leave the size alone. Each run of a test
 * builds its own ZoomWindow, which writes two small lists to a temporary folder, loads them and
 * notes the font sizes before anything is zoomed. The test then sends input to one control and
 * compares the pixel sizes of all three with the noted ones times a factor.
 */
#include <ui/mainwindow.h>

#include <dictionary/collation.h>
#include <lookup/listloader.h>

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <exception>

using namespace lumarko;

namespace {

// A window over ten numbered entries, with its three zoomed controls.
class ZoomWindow
{
public:
    ZoomWindow()
    {
        for (const char *name : {"deutsch.txt", "esperanto.txt"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            if (file.open(QIODevice::WriteOnly)) {
                for (int i = 0; i < 10; ++i)
                    file.write(QStringLiteral("w%1 ;t%1\n").arg(i).toUtf8());
            }
        }
        // Each QFile has gone out of scope by now, so both lists are flushed and closed before the
        // loader is given the folder.
        loader.emplace(folder.path().toStdString(), Collation::forLocale("de_DE"));
        window.emplace();
        window->takeDictionaries([](const std::exception &error) { QFAIL(error.what()); }, *loader);
        // Keeps the event loop running until the lists have arrived, so the tests start with
        // entries to show.
        QTRY_VERIFY(!window->listsPending());
        window->show();
        box = window->findChild<QLineEdit *>(QStringLiteral("searchBox"));
        upper = window->findChild<QPlainTextEdit *>(QStringLiteral("esperantoView"));
        lower = window->findChild<QPlainTextEdit *>(QStringLiteral("germanView"));
        // Has to come before any zooming, since scaled() takes these as the sizes at factor 1.0.
        designed = {box->font().pixelSize(), upper->font().pixelSize(), lower->font().pixelSize()};
    }

    QList<int> pixelSizes() const
    {
        return {box->font().pixelSize(), upper->font().pixelSize(), lower->font().pixelSize()};
    }

    // Always starts from the designed sizes, so rounding does not build up over several steps: 13
    // pixels at 1.1 give 14.3, hence 14.
    QList<int> scaled(double factor) const
    {
        QList<int> sizes;
        for (const int size : designed)
            sizes << static_cast<int>(std::lround(size * factor));
        return sizes;
    }

    // Members are destroyed in reverse order: the window goes before the loader it took its
    // dictionaries from, and the folder with the files goes last.
    QTemporaryDir folder;
    std::optional<ListLoader> loader;
    std::optional<MainWindow> window;
    QLineEdit *box = nullptr;
    QPlainTextEdit *upper = nullptr;
    QPlainTextEdit *lower = nullptr;
    QList<int> designed;
};

} // namespace

class TestWindowZoom : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row.
    void keysZoomAllThree_data();
    void keysZoomAllThree();
    void limits();
    void commandKeysDoNotZoom_data();
    void commandKeysDoNotZoom();
    void ctrlWheelOnAViewZoomsAllThree();
    void releasingCtrlDropsAPartNotch();
};

void TestWindowZoom::keysZoomAllThree_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<double>("factor");

    QTest::newRow("Ctrl and +") << QList<int>{Qt::Key_Plus} << 1.1;
    QTest::newRow("Ctrl and =") << QList<int>{Qt::Key_Equal} << 1.1;
    QTest::newRow("Ctrl and -") << QList<int>{Qt::Key_Minus} << 0.9;
    // Two steps up first, so that a 0 key that merely went one step back would be noticed.
    QTest::newRow("Ctrl and 0") << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_0} << 1.0;
}

void TestWindowZoom::keysZoomAllThree()
{
    QFETCH(QList<int>, keys);
    QFETCH(double, factor);
    ZoomWindow fixture;
    fixture.box->setText(QStringLiteral("w3"));
    const QString upperBefore = fixture.upper->toPlainText();
    for (const int key : keys)
        QTest::keyClick(fixture.box, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(fixture.pixelSizes(), fixture.scaled(factor));
    // Used up by the zoom: nothing typed, cut or pasted, no command ran.
    QCOMPARE(fixture.box->text(), QStringLiteral("w3"));
    QCOMPARE(fixture.upper->toPlainText(), upperBefore);
}

void TestWindowZoom::limits()
{
    ZoomWindow fixture;
    // The geometries below mean something only once the shown window has been laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&*fixture.window));
    const QRect box = fixture.box->geometry();
    const QRect upper = fixture.upper->geometry();
    const QRect lower = fixture.lower->geometry();
    // Twenty presses must reach the limit and stay there. Steps of a constant 0.1 would only get
    // from 1.0 to 3.0, so this also needs steps that widen further up.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(fixture.upper, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(fixture.pixelSizes(), fixture.scaled(4.0));
    // The box grows with its text; the views move down by as much, and the
    // lower one gives up that height.
    QTRY_VERIFY(fixture.box->height() > box.height() * 2);
    // If the box grows from 30 to 80 pixels, the upper view keeps its size 50 lower, while only
    // the top edge of the lower view moves, costing it 50 in height.
    const int grown = fixture.box->height() - box.height();
    QCOMPARE(fixture.upper->geometry(), upper.translated(0, grown));
    QCOMPARE(fixture.lower->geometry(), lower.adjusted(0, grown, 0, 0));

    for (int i = 0; i < 20; ++i)
        QTest::keyClick(fixture.lower, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(fixture.pixelSizes(), fixture.scaled(0.5));
    // At half size the box is back at its designed height, not below it, so the views return to
    // their places too.
    QTRY_COMPARE(fixture.box->geometry(), box);
    QCOMPARE(fixture.upper->geometry(), upper);
    QCOMPARE(fixture.lower->geometry(), lower);
}

void TestWindowZoom::commandKeysDoNotZoom_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("upperAfter");

    // The expected entries lie one, five and nine places after w0. Values must have exactly the
    // column's type, hence the explicit int and Qt::KeyboardModifiers.
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers() << "w1 = t1";
    QTest::newRow("Ctrl+Page Down") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                    << "w5 = t5";
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << Qt::KeyboardModifiers(Qt::ControlModifier) << "w9 = t9";
}

void TestWindowZoom::commandKeysDoNotZoom()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, upperAfter);
    ZoomWindow fixture;
    // Zoomed beforehand, because at the designed size a key that wrongly reset the zoom would go
    // unnoticed.
    QTest::keyClick(fixture.box, Qt::Key_Plus, Qt::ControlModifier);
    const QList<int> zoomed = fixture.pixelSizes();
    QTest::keyClick(fixture.box, Qt::Key(key), modifiers);
    QCOMPARE(fixture.upper->toPlainText(), upperAfter);
    QCOMPARE(fixture.pixelSizes(), zoomed);
}

void TestWindowZoom::ctrlWheelOnAViewZoomsAllThree()
{
    ZoomWindow fixture;
    // A scroll area gets its wheel events through its viewport, so they are sent there and not to
    // the view itself.
    QWidget *viewport = fixture.lower->viewport();
    const QPointF at(5, 5);
    // An angle of 120 is one full notch; without Ctrl it must leave the sizes alone.
    QWheelEvent plain(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &plain);
    QCOMPARE(fixture.pixelSizes(), fixture.designed);

    QWheelEvent ctrl(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &ctrl);
    QCOMPARE(fixture.pixelSizes(), fixture.scaled(1.1));
}

void TestWindowZoom::releasingCtrlDropsAPartNotch()
{
    ZoomWindow fixture;
    QWidget *viewport = fixture.upper->viewport();
    fixture.upper->setFocus();
    const QPointF at(5, 5);
    const auto wheel = [&](int angle) {
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };
    // A touchpad's small accidental movement, then Ctrl let go in the view.
    wheel(90);
    QTest::keyRelease(fixture.upper, Qt::Key_Control);
    // Much later, a movement as small: it must not complete the first one.
    wheel(90);
    // Had the first 90 been kept, the sum of 180 would have passed the 120 of a notch and zoomed
    // already.
    QCOMPARE(fixture.pixelSizes(), fixture.designed);
    // The second 90 still counts: with these 30 it makes exactly 120, one step.
    wheel(30);
    QCOMPARE(fixture.pixelSizes(), fixture.scaled(1.1));
}

QTEST_MAIN(TestWindowZoom)
#include "tst_windowzoom.moc"
