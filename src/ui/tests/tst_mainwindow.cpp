#include <ui/mainwindow.h>

#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>
#include <lookup/listloader.h>

#include <missingfile.h>

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSemaphore>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace lumarko;

Q_DECLARE_METATYPE(lumarko::LoadedList)

namespace {

// The display forms of both fixture lists in their German collation order. The
// upper view shows the Esperanto list, the lower view the German one.
const QStringList upperEntries = {
    QStringLiteral("abelo = Biene"), QStringLiteral("arbo = Baum"),
    QStringLiteral("ĉevalo = Pferd"), QStringLiteral("domo = Haus"),
    QStringLiteral("hundo = Hund"),   QStringLiteral("kato = Katze"),
    QStringLiteral("libro = Buch"),   QStringLiteral("pomo = Apfel"),
    QStringLiteral("suno = Sonne"),   QStringLiteral("urbo = Stadt"),
};
const QStringList lowerHeads = {
    QStringLiteral("Apfel = pomo"),  QStringLiteral("Baum = arbo"),
    QStringLiteral("Biene = abelo"), QStringLiteral("Buch = libro"),
    QStringLiteral("Haus = domo"),   QStringLiteral("Hund = hundo"),
    QStringLiteral("Katze = kato"),  QStringLiteral("Pferd = ĉevalo"),
    QStringLiteral("Sonne = suno"),  QStringLiteral("Stadt = urbo"),
};
// Every German entry is long enough to wrap over more lines than the lower view
// holds, so that a key reaching the view would visibly scroll it.
const QString longTail = QStringLiteral(" ekzemplo").repeated(400);

QString lowerEntry(qsizetype index)
{
    return lowerHeads.at(index) + longTail;
}

// Written in reverse so that the window has to order them.
bool writeList(const QString &path, const QStringList &entries, const QString &tail)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry) {
        QString line = *entry;
        line.replace(QStringLiteral(" = "), QStringLiteral(" ;"));
        file.write((line + tail + QLatin1Char('\n')).toUtf8());
    }
    return true;
}

QString openError(const QString &path)
{
    return QStringLiteral("Unable to open file \"%1\": %2").arg(QDir::toNativeSeparators(path), missingFileReason());
}

// A collation whose service fails on any text with a "!": the lists load, and
// a search for such a text fails inside the dictionary layer.
class FailingCollation final : public Collation
{
public:
    explicit FailingCollation(std::shared_ptr<const Collation> collation) : m_collation(std::move(collation)) {}

    int compare(std::u16string_view a, std::u16string_view b) const override
    {
        failOn(a);
        failOn(b);
        return m_collation->compare(a, b);
    }
    void appendSortKey(std::u16string_view text, std::string &key) const override
    {
        failOn(text);
        m_collation->appendSortKey(text, key);
    }
    std::unique_ptr<Collation> clone() const override
    {
        return std::make_unique<FailingCollation>(m_collation->clone());
    }

    static const char *message() { return "The collation failed"; }

private:
    static void failOn(std::u16string_view text)
    {
        if (text.find(u'!') != std::u16string_view::npos)
            throw DictionaryError(message());
    }

    std::shared_ptr<const Collation> m_collation;
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createShowsFirstEntries_data();
    void createShowsFirstEntries();
    void controlsFollowTheWindowSize_data();
    void controlsFollowTheWindowSize();
    void consumedKeys_data();
    void consumedKeys();
    void commandsComeBeforeShortcuts();
    void viewKeys_data();
    void viewKeys();
    void oneSearchAfterQuietPeriod();
    void nearestEntriesAreMarked();
    void everyChangeRestartsTheDelay();
    void enteringAControl_data();
    void enteringAControl();
    void escapeFromView_data();
    void escapeFromView();
    void copiesTheViewsExactly_data();
    void copiesTheViewsExactly();
    void sameTextKeepsTheView();
    void searchNowTakesTheFirstLine_data();
    void searchNowTakesTheFirstLine();
    void restoredPlacement();
    void searchErrorsReachTheReporter();
    void listsArriveAfterTheWindowMaps_data();
    void listsArriveAfterTheWindowMaps();
    void failuresBeforeTheWindowMaps_data();
    void failuresBeforeTheWindowMaps();
    void aReportRunsAnEventLoop_data();
    void aReportRunsAnEventLoop();
    void keysWhileTheListsLoad_data();
    void keysWhileTheListsLoad();

private:
    void openWindow(std::shared_ptr<const Collation> collation = Collation::forLocale("de_DE"));
    void focus(QWidget *widget);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ListLoader> m_loader;
    std::unique_ptr<MainWindow> m_window;
    QStringList m_errors;
    QLabel *m_label = nullptr;
    QLineEdit *m_searchBox = nullptr;
    QPlainTextEdit *m_esperantoView = nullptr;
    QPlainTextEdit *m_germanView = nullptr;
    QTimer *m_searchDelay = nullptr;
};

void TestMainWindow::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(writeList(m_folder->filePath(QStringLiteral("esperanto.txt")), upperEntries, {}));
    QVERIFY(writeList(m_folder->filePath(QStringLiteral("deutsch.txt")), lowerHeads, longTail));
    m_errors.clear();
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

void TestMainWindow::cleanup()
{
    m_window.reset();
    m_loader.reset();
    m_folder.reset();
}

// Created, filled and shown as the program does, but not maximized, and only
// once the lists are there, so that nothing checked depends on when they come.
void TestMainWindow::openWindow(std::shared_ptr<const Collation> collation)
{
    m_loader = std::make_unique<ListLoader>(m_folder->path().toStdString(), std::move(collation));
    m_window = std::make_unique<MainWindow>();
    m_label = m_window->findChild<QLabel *>();
    m_searchBox = m_window->findChild<QLineEdit *>(QStringLiteral("searchBox"));
    m_esperantoView = m_window->findChild<QPlainTextEdit *>(QStringLiteral("esperantoView"));
    m_germanView = m_window->findChild<QPlainTextEdit *>(QStringLiteral("germanView"));
    m_searchDelay = m_window->findChild<QTimer *>(QStringLiteral("searchDelay"));
    QVERIFY(m_label && m_searchBox && m_esperantoView && m_germanView && m_searchDelay);

    m_window->takeDictionaries([this](const std::exception &error) { m_errors.append(QString::fromUtf8(error.what())); },
                               *m_loader);
    QTRY_VERIFY(!m_window->listsPending());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestMainWindow::focus(QWidget *widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), widget);
}

void TestMainWindow::createShowsFirstEntries_data()
{
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QStringList>("expectedErrors");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    QTest::newRow("both lists") << QStringList() << QStringList() << upperEntries.first()
                                << lowerEntry(0);
    QTest::newRow("German list missing")
            << QStringList{QStringLiteral("deutsch.txt")}
            << QStringList{QStringLiteral("deutsch.txt")} << upperEntries.first() << QString();
    QTest::newRow("Esperanto list missing")
            << QStringList{QStringLiteral("esperanto.txt")}
            << QStringList{QStringLiteral("esperanto.txt")} << QString() << lowerEntry(0);
    QTest::newRow("both missing, German reported first")
            << QStringList{QStringLiteral("esperanto.txt"), QStringLiteral("deutsch.txt")}
            << QStringList{QStringLiteral("deutsch.txt"), QStringLiteral("esperanto.txt")}
            << QString() << QString();
}

void TestMainWindow::createShowsFirstEntries()
{
    QFETCH(QStringList, missing);
    QFETCH(QStringList, expectedErrors);
    QFETCH(QString, upper);
    QFETCH(QString, lower);

    for (const QString &name : missing)
        QVERIFY(QFile::remove(m_folder->filePath(name)));
    openWindow();

    QStringList expectedMessages;
    for (const QString &name : expectedErrors)
        expectedMessages.append(openError(m_folder->filePath(name)));
    QCOMPARE(m_errors, expectedMessages);
    QCOMPARE(m_esperantoView->toPlainText(), upper);
    QCOMPARE(m_germanView->toPlainText(), lower);
    QCOMPARE(QApplication::focusWidget(), m_searchBox);

    // A list that loaded keeps working beside one that did not, without new errors.
    QTest::keyClick(m_searchBox, Qt::Key_PageDown);
    QCOMPARE(m_esperantoView->toPlainText(), upper.isEmpty() ? QString() : upperEntries.at(1));
    QCOMPARE(m_germanView->toPlainText(), lower.isEmpty() ? QString() : lowerEntry(1));
    QTest::keyClicks(m_searchBox, QStringLiteral("hau"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_searchDelay->isActive(), 5000);
    QCOMPARE(m_esperantoView->toPlainText(), upper.isEmpty() ? QString() : upperEntries.at(4));
    QCOMPARE(m_germanView->toPlainText(), lower.isEmpty() ? QString() : lowerEntry(4));
    QCOMPARE(m_errors, expectedMessages);
}

void TestMainWindow::controlsFollowTheWindowSize_data()
{
    QTest::addColumn<QSize>("clientSize");

    QTest::newRow("wider and taller") << QSize(1280, 1000);
    QTest::newRow("narrower and lower") << QSize(500, 400);
}

// The views share their left edge with the label and their width with each
// other, the search box ends where they end; a larger or smaller window
// changes only the widths and the lower view's height.
void TestMainWindow::controlsFollowTheWindowSize()
{
    QFETCH(QSize, clientSize);

    openWindow();
    const auto placement = [this] {
        return QList<QRect>{m_label->geometry(), m_searchBox->geometry(), m_esperantoView->geometry(),
                            m_germanView->geometry()};
    };
    const QList<QRect> designed = placement();
    const QRect label = designed[0], box = designed[1], upper = designed[2], lower = designed[3];
    QCOMPARE(upper.left(), label.left());
    QCOMPARE(lower.left(), upper.left());
    QCOMPARE(lower.width(), upper.width());
    QCOMPARE(box.right(), upper.right());
    QVERIFY(box.left() > label.right());
    QVERIFY(upper.top() > box.bottom());
    QVERIFY(lower.top() > upper.bottom());

    const QSize grown = clientSize - m_window->size();
    m_window->resize(clientSize);
    QTRY_COMPARE(m_window->size(), clientSize);
    QCOMPARE(placement(), QList<QRect>({label, box.adjusted(0, 0, grown.width(), 0),
                                        upper.adjusted(0, 0, grown.width(), 0),
                                        lower.adjusted(0, 0, grown.width(), grown.height())}));
}

void TestMainWindow::consumedKeys_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::addColumn<QString>("searchTextAfter");

    const QString box = QStringLiteral("searchBox");
    const QString upper = QStringLiteral("esperantoView");
    const QString old = QStringLiteral("alt");
    const QString text = QStringLiteral("Hausbau");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

    QTest::newRow("Ctrl+C copies the whole search text, not the selection")
            << box << text << 1 << 3 << int(Qt::Key_C) << ctrl << old << text << text;
    QTest::newRow("Ctrl+Shift+C the same")
            << box << text << 1 << 3 << int(Qt::Key_C) << (ctrl | Qt::ShiftModifier) << old
            << text << text;
    QTest::newRow("Ctrl+C in a view copies the search text")
            << upper << text << 0 << 0 << int(Qt::Key_C) << ctrl << old << text << text;
    QTest::newRow("Ctrl+X cuts the whole search text")
            << box << text << 2 << 2 << int(Qt::Key_X) << ctrl << old << text << QString();
    QTest::newRow("Ctrl+X with an empty box puts an empty text")
            << box << QString() << 0 << 0 << int(Qt::Key_X) << ctrl << old << QString()
            << QString();
    QTest::newRow("Ctrl+V replaces the search text by the clipboard's first line")
            << box << text << 2 << 0 << int(Qt::Key_V) << ctrl
            << QStringLiteral("Baum\nzweite Zeile") << QStringLiteral("Baum\nzweite Zeile")
            << QStringLiteral("Baum");
    QTest::newRow("F1 copies the upper view")
            << box << QString() << 0 << 0 << int(Qt::Key_F1) << Qt::KeyboardModifiers() << old
            << upperEntries.first() << QString();
    QTest::newRow("F2 in a view copies the lower view")
            << upper << QString() << 0 << 0 << int(Qt::Key_F2) << Qt::KeyboardModifiers()
            << old << lowerEntry(0) << QString();
    QTest::newRow("Shift+Insert is not a command: the box pastes at the caret")
            << box << text << 4 << 0 << int(Qt::Key_Insert)
            << Qt::KeyboardModifiers(Qt::ShiftModifier) << QStringLiteral("X")
            << QStringLiteral("X") << QStringLiteral("HausXbau");
}

void TestMainWindow::consumedKeys()
{
    QFETCH(QString, target);
    QFETCH(QString, searchText);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, clipboardAfter);
    QFETCH(QString, searchTextAfter);

    openWindow();
    auto *widget = m_window->findChild<QWidget *>(target);
    QVERIFY(widget);
    focus(widget);
    m_searchBox->setText(searchText);
    m_searchBox->setSelection(selectionStart, selectionLength);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(clipboardBefore, QClipboard::Clipboard);
    m_searchDelay->stop();

    QTest::keyClick(widget, Qt::Key(key), modifiers);

    const QMimeData *content = clipboard->mimeData(QClipboard::Clipboard);
    QVERIFY(content && content->hasText());
    QCOMPARE(clipboard->text(QClipboard::Clipboard), clipboardAfter);
    QCOMPARE(m_searchBox->text(), searchTextAfter);
    // However the text changed, the search delay starts again; else it stays idle.
    QCOMPARE(m_searchDelay->isActive(), searchTextAfter != searchText);
}

// A shortcut of the program's own must not take a key from the commands.
void TestMainWindow::commandsComeBeforeShortcuts()
{
    openWindow();
    int triggered = 0;
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::Key_F1)}) {
        auto *shortcut = new QShortcut(keys, m_window.get());
        connect(shortcut, &QShortcut::activated, this, [&triggered] { ++triggered; });
    }
    m_searchBox->setText(QStringLiteral("Haus"));

    focus(m_esperantoView);
    QTest::keyClick(m_esperantoView, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Haus"));
    focus(m_searchBox);
    QTest::keyClick(m_searchBox, Qt::Key_F1);
    QCOMPARE(QGuiApplication::clipboard()->text(), upperEntries.first());
    QCOMPARE(triggered, 0);
}

void TestMainWindow::viewKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("fromLast");
    // The entry the command shows; -1 for a key the view handles itself.
    QTest::addColumn<int>("entry");
    // For the view's own keys: where the caret goes, 2 for anywhere further on.
    QTest::addColumn<int>("caretMove");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << none << false << 1 << 0;
    QTest::newRow("Shift+Page Down") << int(Qt::Key_PageDown)
                                     << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << 1
                                     << 0;
    QTest::newRow("Ctrl+Page Down") << int(Qt::Key_PageDown) << ctrl << false << 5 << 0;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << none << true << 8 << 0;
    QTest::newRow("Ctrl+Page Up") << int(Qt::Key_PageUp) << ctrl << true << 4 << 0;
    QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << ctrl << true << 0 << 0;
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << ctrl << false << 9 << 0;

    QTest::newRow("End") << int(Qt::Key_End) << none << false << -1 << 2;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << false << -1 << -2;
    QTest::newRow("Right") << int(Qt::Key_Right) << none << false << -1 << 1;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << false << -1 << -1;
    QTest::newRow("Down") << int(Qt::Key_Down) << none << false << -1 << 2;
    QTest::newRow("Up") << int(Qt::Key_Up) << none << true << -1 << -2;
}

void TestMainWindow::viewKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, fromLast);
    QFETCH(int, entry);
    QFETCH(int, caretMove);

    openWindow();
    focus(m_germanView);
    if (fromLast)
        QTest::keyClick(m_germanView, Qt::Key_End, Qt::ControlModifier);
    const QString textBefore = m_germanView->toPlainText();
    constexpr int start = 1000; // a few lines down, in the middle of a line
    QTextCursor cursor = m_germanView->textCursor();
    cursor.setPosition(start);
    m_germanView->setTextCursor(cursor);

    QTest::keyClick(m_germanView, Qt::Key(key), modifiers);

    const QTextCursor after = m_germanView->textCursor();
    QVERIFY(!after.hasSelection());
    if (entry >= 0) {
        QCOMPARE(m_germanView->toPlainText(), lowerEntry(entry));
        QCOMPARE(m_esperantoView->toPlainText(), upperEntries.at(entry));
        // The refresh puts the caret at the start; the view itself saw nothing.
        QCOMPARE(after.position(), 0);
        QCOMPARE(m_germanView->verticalScrollBar()->value(), 0);
    } else {
        QCOMPARE(m_germanView->toPlainText(), textBefore);
        if (caretMove == 1 || caretMove == -1)
            QCOMPARE(after.position(), start + caretMove);
        else if (caretMove > 0)
            QVERIFY2(after.position() > start, qPrintable(QString::number(after.position())));
        else
            QVERIFY2(after.position() < start, qPrintable(QString::number(after.position())));
    }
}

void TestMainWindow::oneSearchAfterQuietPeriod()
{
    openWindow();
    QSignalSpy searches(m_searchDelay, &QTimer::timeout);

    QTest::keyClicks(m_searchBox, QStringLiteral("hau"));

    // Not yet: the delay runs from the last of the three changes.
    QVERIFY(m_searchDelay->isActive());
    QCOMPARE(searches.count(), 0);
    QCOMPARE(m_esperantoView->toPlainText(), upperEntries.first());
    QCOMPARE(m_germanView->toPlainText(), lowerEntry(0));

    QTRY_COMPARE_WITH_TIMEOUT(searches.count(), 1, 5000);
    QCOMPARE(m_esperantoView->toPlainText(), upperEntries.at(4));
    QCOMPARE(m_germanView->toPlainText(), lowerEntry(4));
    // Nothing is left to run: no second search can follow.
    QVERIFY(!m_searchDelay->isActive());
}

// A text that neither list holds tints the box and says so to assistive
// tools, in the palette's light and dark themes alike; a text a list holds
// again takes both back.
void TestMainWindow::nearestEntriesAreMarked()
{
    openWindow();
    const QColor base = m_searchBox->palette().color(QPalette::Base);
    QVERIFY(m_searchBox->accessibleDescription().isEmpty());
    QSignalSpy searches(m_searchDelay, &QTimer::timeout);

    QTest::keyClicks(m_searchBox, QStringLiteral("xq"));
    QTRY_COMPARE_WITH_TIMEOUT(searches.count(), 1, 5000);
    const QColor tint = m_searchBox->palette().color(QPalette::Base);
    QVERIFY(tint != base);
    QVERIFY(tint.red() > tint.green() && tint.red() > tint.blue());
    QVERIFY(!m_searchBox->accessibleDescription().isEmpty());
    // The views still show the nearest entries.
    QCOMPARE(m_esperantoView->toPlainText(), upperEntries.last());

    // A dark theme keeps a dark box, so that its light text stays readable.
    QPalette dark = m_window->palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    m_window->setPalette(dark);
    QTRY_VERIFY(m_searchBox->palette().color(QPalette::Base).lightness() < 100);
    QCOMPARE(m_searchBox->palette().color(QPalette::Text), QColor(230, 230, 230));

    m_searchBox->clear();
    QTest::keyClicks(m_searchBox, QStringLiteral("Hund"));
    QTRY_COMPARE_WITH_TIMEOUT(searches.count(), 2, 5000);
    QCOMPARE(m_searchBox->palette().color(QPalette::Base), QColor(30, 30, 30));
    QVERIFY(m_searchBox->accessibleDescription().isEmpty());
}

// No timer fires while the test keeps away from the event loop, so the delay
// can be let run overdue on purpose: only a restart gives it time again, and
// then the search comes a whole interval after the second change, however
// slow the machine. A delay left running would fire at the first chance.
void TestMainWindow::everyChangeRestartsTheDelay()
{
    openWindow();
    QSignalSpy searches(m_searchDelay, &QTimer::timeout);
    QCOMPARE(m_searchDelay->interval(), 250);

    m_searchBox->setText(QStringLiteral("h"));
    QVERIFY(m_searchDelay->isActive());
    // Blocks without processing events; a longer stall only makes it more overdue.
    QTest::qSleep(m_searchDelay->interval() + 100);
    QCOMPARE(m_searchDelay->remainingTime(), 0);

    QElapsedTimer sinceChange;
    sinceChange.start();
    m_searchBox->setText(QStringLiteral("ha"));
    QVERIFY(m_searchDelay->isActive());
    QCOMPARE(searches.count(), 0);

    // One search for the whole quiet period, of the text as it stands at its end.
    QTRY_COMPARE_WITH_TIMEOUT(searches.count(), 1, 5000);
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(sinceChange.elapsed() >= m_searchDelay->interval() * 95 / 100,
             qPrintable(QString::number(sinceChange.elapsed())));
    QVERIFY(!m_searchDelay->isActive());
    QCOMPARE(m_esperantoView->toPlainText(), upperEntries.at(4));
    QCOMPARE(m_germanView->toPlainText(), lowerEntry(4));
}

void TestMainWindow::enteringAControl_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("caret");

    const QString box = QStringLiteral("searchBox");
    const QString upper = QStringLiteral("esperantoView");
    const QString lower = QStringLiteral("germanView");
    const QString tab = QStringLiteral("Tab");
    const QString backtab = QStringLiteral("Backtab");
    const QString click = QStringLiteral("click");
    const int endOfSearchText = 7;

    QTest::newRow("Tab from the lower view into the search box")
            << lower << box << tab << endOfSearchText;
    QTest::newRow("Backtab from the upper view into the search box")
            << upper << box << backtab << endOfSearchText;
    QTest::newRow("click at the start of the search box")
            << upper << box << click << endOfSearchText;
    QTest::newRow("Tab into the upper view") << box << upper << tab << 0;
    QTest::newRow("Tab into the lower view") << upper << lower << tab << 0;
    QTest::newRow("Backtab from the search box into the lower view")
            << box << lower << backtab << 0;
    QTest::newRow("click into the middle of the upper view") << box << upper << click << 0;
}

void TestMainWindow::enteringAControl()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, how);
    QFETCH(int, caret);

    openWindow();
    auto *source = m_window->findChild<QWidget *>(from);
    auto *target = m_window->findChild<QWidget *>(to);
    QVERIFY(source && target);
    m_searchBox->setText(QStringLiteral("Hausbau"));
    focus(source);
    // Caret and selection somewhere else beforehand, so the entry rule shows.
    m_searchBox->setSelection(2, 3);
    for (QPlainTextEdit *view : {m_esperantoView, m_germanView}) {
        QTextCursor cursor = view->textCursor();
        cursor.setPosition(3);
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        view->setTextCursor(cursor);
    }

    if (how == QStringLiteral("Tab")) {
        QTest::keyClick(source, Qt::Key_Tab);
    } else if (how == QStringLiteral("Backtab")) {
        QTest::keyClick(source, Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        auto *view = qobject_cast<QPlainTextEdit *>(target);
        QWidget *surface = view ? view->viewport() : target;
        const QPoint point = view ? surface->rect().center() : QPoint(3, surface->height() / 2);
        QTest::mouseClick(surface, Qt::LeftButton, {}, point);
    }

    QCOMPARE(QApplication::focusWidget(), target);
    if (auto *view = qobject_cast<QPlainTextEdit *>(target)) {
        QCOMPARE(view->textCursor().position(), caret);
        QVERIFY(!view->textCursor().hasSelection());
    } else {
        QCOMPARE(m_searchBox->cursorPosition(), caret);
        QVERIFY(!m_searchBox->hasSelectedText());
    }
}

void TestMainWindow::escapeFromView_data()
{
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<int>("entryBefore");

    QTest::newRow("with a search text: one more search follows") << QStringLiteral("haus") << 5;
    QTest::newRow("with an empty box: nothing changes to search again") << QString() << 1;
}

void TestMainWindow::escapeFromView()
{
    QFETCH(QString, searchText);
    QFETCH(int, entryBefore);

    openWindow();
    QSignalSpy searches(m_searchDelay, &QTimer::timeout);
    if (!searchText.isEmpty()) {
        m_searchBox->setText(searchText);
        QTRY_COMPARE_WITH_TIMEOUT(searches.count(), 1, 5000);
        searches.clear();
    }
    focus(m_germanView);
    QTest::keyClick(m_germanView, Qt::Key_PageDown);
    QCOMPARE(m_germanView->toPlainText(), lowerEntry(entryBefore));

    QTest::keyClick(m_germanView, Qt::Key_Escape);

    // At once: focus in the emptied box, the first entries shown.
    QCOMPARE(QApplication::focusWidget(), m_searchBox);
    QCOMPARE(m_searchBox->text(), QString());
    QCOMPARE(m_esperantoView->toPlainText(), upperEntries.first());
    QCOMPARE(m_germanView->toPlainText(), lowerEntry(0));
    const bool searchesAgain = !searchText.isEmpty();
    QCOMPARE(m_searchDelay->isActive(), searchesAgain);

    // An idle delay means no search is to come.
    if (searchesAgain)
        QTRY_COMPARE_WITH_TIMEOUT(searches.count(), 1, 5000);
    QCOMPARE(searches.count(), searchesAgain ? 1 : 0);
    QCOMPARE(m_esperantoView->toPlainText(), upperEntries.first());
    QCOMPARE(m_germanView->toPlainText(), lowerEntry(0));
}

void TestMainWindow::copiesTheViewsExactly_data()
{
    QTest::addColumn<QString>("upperLine");
    QTest::addColumn<QString>("lowerLine");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("copied");

    const QString plain = QStringLiteral("x ;y");
    QTest::newRow("F2: no-break spaces stay")
            << plain << QStringLiteral(u"Beispiel ;z.\u00A0B. ekzemple") << int(Qt::Key_F2)
            << QStringLiteral(u"Beispiel = z.\u00A0B. ekzemple");
    QTest::newRow("F1: a line separator stays")
            << QStringLiteral(u"unu\u2028du ;eins") << plain << int(Qt::Key_F1)
            << QStringLiteral(u"unu\u2028du = eins");
    QTest::newRow("F1: a paragraph separator stays")
            << QStringLiteral(u"unu\u2029du ;eins") << plain << int(Qt::Key_F1)
            << QStringLiteral(u"unu\u2029du = eins");
    QTest::newRow("F2: all of them, and a tab")
            << plain << QStringLiteral(u"a\u00A0b\u2028c\u2029d\te ;f") << int(Qt::Key_F2)
            << QStringLiteral(u"a\u00A0b\u2028c\u2029d\te = f");
}

// F1 and F2 copy the views' texts character for character.
void TestMainWindow::copiesTheViewsExactly()
{
    QFETCH(QString, upperLine);
    QFETCH(QString, lowerLine);
    QFETCH(int, key);
    QFETCH(QString, copied);

    for (const auto &[name, line] : {std::pair(QStringLiteral("esperanto.txt"), upperLine),
                                     std::pair(QStringLiteral("deutsch.txt"), lowerLine)}) {
        QFile file(m_folder->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(line.toUtf8());
    }
    openWindow();
    QVERIFY(m_errors.isEmpty());

    QTest::keyClick(m_searchBox, Qt::Key(key));

    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), copied);
}

// A refresh that gives a view the text it already shows leaves the view as the
// user left it: scrolled down, with a selection.
void TestMainWindow::sameTextKeepsTheView()
{
    openWindow();
    QTest::keyClick(m_searchBox, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m_germanView->toPlainText(), lowerEntry(9));
    QTextCursor selection = m_germanView->textCursor();
    selection.setPosition(20);
    selection.setPosition(30, QTextCursor::KeepAnchor);
    m_germanView->setTextCursor(selection);
    QScrollBar *scrollBar = m_germanView->verticalScrollBar();
    QVERIFY(scrollBar->maximum() > 2);
    scrollBar->setValue(scrollBar->maximum() / 2);
    const int scrolledTo = scrollBar->value();
    QVERIFY(scrolledTo > 0);

    // On the last entries Page Down moves no cursor, yet refreshes both views.
    QTest::keyClick(m_searchBox, Qt::Key_PageDown);

    QCOMPARE(m_germanView->toPlainText(), lowerEntry(9));
    QCOMPARE(scrollBar->value(), scrolledTo);
    QCOMPARE(m_germanView->textCursor().selectionStart(), 20);
    QCOMPARE(m_germanView->textCursor().selectionEnd(), 30);

    // A different text still replaces the old one, from its top.
    QTest::keyClick(m_searchBox, Qt::Key_PageUp);
    QCOMPARE(m_germanView->toPlainText(), lowerEntry(8));
    QCOMPARE(scrollBar->value(), 0);
}

void TestMainWindow::searchNowTakesTheFirstLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("one line") << "Hund" << "Hund";
    QTest::newRow("two lines") << "Hund\nApfel" << "Hund";
    QTest::newRow("CR LF") << "Hund\r\nApfel\r\n" << "Hund";
    QTest::newRow("paragraph separator") << "Hund\u2029Apfel" << "Hund";
    QTest::newRow("empty first line") << "\nHund" << "";
}

// Text from the command line or the session bus: the box shows what is
// searched, its first line, and the views show its entries at once.
void TestMainWindow::searchNowTakesTheFirstLine()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    openWindow();
    QTest::keyClick(m_searchBox, Qt::Key_End, Qt::ControlModifier);
    m_window->searchNow(text);
    QCOMPARE(m_searchBox->text(), shown);
    QCOMPARE(m_germanView->toPlainText(), shown.isEmpty() ? lowerEntry(0) : lowerEntry(5));
    QVERIFY(!m_searchDelay->isActive());
}

// The designed position is the frame's top-left corner and the designed size
// the client area's. The offscreen platform draws no frame but reports frame
// margins, which tells the two apart.
void TestMainWindow::restoredPlacement()
{
    openWindow();
    QCOMPARE(m_window->pos(), QPoint(578, 142));
    QCOMPARE(m_window->frameGeometry().topLeft(), QPoint(578, 142));
    QCOMPARE(m_window->size(), QSize(802, 660));

    // Restored from maximized, as the user sees it after the start.
    m_window->showMaximized();
    QTRY_VERIFY(m_window->isMaximized());
    m_window->showNormal();
    QTRY_COMPARE(m_window->size(), QSize(802, 660));
    QCOMPARE(m_window->pos(), QPoint(578, 142));
}

// An error in a search goes to the reporter, once, and the window carries on:
// the views keep what they showed, and the next key and search work.
void TestMainWindow::searchErrorsReachTheReporter()
{
    openWindow(std::make_shared<FailingCollation>(Collation::forLocale("de_DE")));
    QVERIFY(m_errors.isEmpty());
    QSignalSpy searches(m_searchDelay, &QTimer::timeout);

    QTest::keyClicks(m_searchBox, QStringLiteral("hau!"));
    QTRY_COMPARE_WITH_TIMEOUT(searches.count(), 1, 5000);
    QCOMPARE(m_errors, QStringList{FailingCollation::message()});
    QCOMPARE(m_esperantoView->toPlainText(), upperEntries.first());
    QCOMPARE(m_germanView->toPlainText(), lowerEntry(0));

    QTest::keyClick(m_searchBox, Qt::Key_PageDown);
    QCOMPARE(m_esperantoView->toPlainText(), upperEntries.at(1));
    QTest::keyClick(m_searchBox, Qt::Key_Backspace);
    QTRY_COMPARE_WITH_TIMEOUT(searches.count(), 2, 5000);
    QCOMPARE(m_esperantoView->toPlainText(), upperEntries.at(4));
    QCOMPARE(m_germanView->toPlainText(), lowerEntry(4));

    // Words from the command line or another start search at once, as typed ones.
    m_window->searchNow(QStringLiteral("!"));
    QCOMPARE(m_errors, QStringList({FailingCollation::message(), FailingCollation::message()}));
    QCOMPARE(m_esperantoView->toPlainText(), upperEntries.at(4));
    QCOMPARE(m_searchBox->text(), QStringLiteral("!"));
}

namespace {

// A fixture entry as a dictionary line: "Hund = hundo" as "Hund ;hundo".
WordList listOf(const QStringList &entries)
{
    QStringList lines;
    for (const QString &entry : entries)
        lines << entry.section(QStringLiteral(" = "), 0, 0) + " ;" + entry.section(QStringLiteral(" = "), 1);
    return WordList::fromText(lines.join(u'\n').toStdString(), Collation::forLocale("de_DE"));
}

LoadedList loaded(Language language)
{
    return {language, listOf(language == Language::German ? lowerHeads : upperEntries), nullptr};
}

LoadedList failed(Language language, const char *message)
{
    return {language, WordList(), std::make_exception_ptr(DictionaryError(message))};
}

// A loader that the test holds back: its work hands over the outcomes one
// step at a time (each list, then the end of the work) as the test releases
// the steps. Once the hold has passed the work goes ahead on its own, so
// that a window that waits where it must not stalls the test but never
// hangs it.
class HeldLoader
{
public:
    explicit HeldLoader(QList<LoadedList> outcomes, int holdMs = 30000)
        : m_steps(std::make_shared<QSemaphore>())
        , m_stepCount(int(outcomes.size()) + 1)
        , loader([steps = m_steps, outcomes = std::move(outcomes), hold = QDeadlineTimer(holdMs)](
                         QPromise<LoadedList> &promise) {
            const auto nextStep = [&] { steps->tryAcquire(1, int(std::max<qint64>(hold.remainingTime(), 0))); };
            for (const LoadedList &outcome : outcomes) {
                nextStep();
                promise.addResult(outcome);
            }
            nextStep();
        })
        , listsReady(&loader, &ListLoader::listsReady)
    {}
    // The work ends on its own, whatever the test left held.
    ~HeldLoader() { m_steps->release(m_stepCount); }

    void release(int steps = 1) { m_steps->release(steps); }
    void releaseAll() { m_steps->release(m_stepCount); }

private:
    // Shared with the work, which may outlive the loader.
    std::shared_ptr<QSemaphore> m_steps;
    int m_stepCount;

public:
    ListLoader loader;
    // Connected before any window: once it has counted a signal, a window
    // connected after it has taken what came with that signal.
    QSignalSpy listsReady;
};

} // namespace

// Lists from a loader that is held back: the window maps at once, whatever
// the words from the command line, with empty views; the entries show when
// the lists are there, even where the loader's work ends only after the
// window has taken the last list.
void TestMainWindow::listsArriveAfterTheWindowMaps_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("upperEntry");
    QTest::addColumn<QString>("lowerEntry");

    QTest::newRow("no words: the first entries") << QString() << upperEntries.first() << lowerHeads.first();
    QTest::newRow("words: their entries") << QStringLiteral("Hund") << QStringLiteral("hundo = Hund")
                                          << QStringLiteral("Hund = hundo");
}

void TestMainWindow::listsArriveAfterTheWindowMaps()
{
    QFETCH(QString, words);
    QFETCH(QString, upperEntry);
    QFETCH(QString, lowerEntry);

    HeldLoader held({loaded(Language::German), loaded(Language::Esperanto)});
    MainWindow window;
    window.takeDictionaries([this](const std::exception &error) { m_errors.append(QString::fromUtf8(error.what())); },
                            held.loader);
    if (!words.isEmpty())
        window.searchNow(words);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *upper = window.findChild<QPlainTextEdit *>(QStringLiteral("esperantoView"));
    auto *lower = window.findChild<QPlainTextEdit *>(QStringLiteral("germanView"));
    auto *box = window.findChild<QLineEdit *>(QStringLiteral("searchBox"));
    QCOMPARE(box->text(), words);
    QCOMPARE(upper->toPlainText(), QString());
    QCOMPARE(lower->toPlainText(), QString());

    for (int list = 1; list <= 2; ++list) {
        held.release();
        QTRY_COMPARE(held.listsReady.count(), list);
        QVERIFY(window.listsPending());
    }
    held.release();
    QTRY_VERIFY(!window.listsPending());
    QCOMPARE(lower->toPlainText(), lowerEntry);
    QCOMPARE(upper->toPlainText(), upperEntry);
    QVERIFY(m_errors.isEmpty());
}

// A list that has failed by the time the window is made (a file that cannot
// be opened fails at once) is a failure of the window's creation: the window
// waits for every list and reports each failure, in loading order, before it
// maps, with every list that loaded already in place and shown.
void TestMainWindow::failuresBeforeTheWindowMaps_data()
{
    QTest::addColumn<QList<LoadedList>>("outcomes");
    // How many outcomes are there before the window is made.
    QTest::addColumn<int>("readyBefore");
    QTest::addColumn<QStringList>("reports");

    const char *german = "deutsch.txt failed";
    const char *esperanto = "esperanto.txt failed";
    QTest::newRow("deutsch.txt fails")
            << QList{failed(Language::German, german), loaded(Language::Esperanto)} << 1
            << QStringList{german};
    QTest::newRow("esperanto.txt fails")
            << QList{loaded(Language::German), failed(Language::Esperanto, esperanto)} << 2
            << QStringList{esperanto};
    QTest::newRow("both fail, German first")
            << QList{failed(Language::German, german), failed(Language::Esperanto, esperanto)} << 1
            << QStringList{german, esperanto};
}

void TestMainWindow::failuresBeforeTheWindowMaps()
{
    QFETCH(QList<LoadedList>, outcomes);
    QFETCH(int, readyBefore);
    QFETCH(QStringList, reports);

    // The rest of the lists come a while after the window is made, unless it
    // waits for them.
    HeldLoader held(outcomes, 200);
    held.release(readyBefore);
    QTRY_VERIFY(held.listsReady.count() >= readyBefore);

    MainWindow window;
    auto *upper = window.findChild<QPlainTextEdit *>(QStringLiteral("esperantoView"));
    auto *lower = window.findChild<QPlainTextEdit *>(QStringLiteral("germanView"));
    const auto shown = [&](Language language) {
        const bool hasList = !outcomes.at(language == Language::German ? 0 : 1).error;
        return hasList ? (language == Language::German ? lowerHeads : upperEntries).first() : QString();
    };
    QStringList reported;
    window.takeDictionaries(
            [&](const std::exception &error) {
                reported.append(QString::fromUtf8(error.what()));
                QVERIFY(!window.isVisible());
                QVERIFY(!window.listsPending());
                QCOMPARE(upper->toPlainText(), shown(Language::Esperanto));
                QCOMPARE(lower->toPlainText(), shown(Language::German));
            },
            held.loader);

    QCOMPARE(reported, reports);
    QVERIFY(!window.listsPending());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(window.findChild<QLineEdit *>(QStringLiteral("searchBox")), Qt::Key_PageDown);
    QCOMPARE(upper->toPlainText(), shown(Language::Esperanto).isEmpty() ? QString() : upperEntries.at(1));
    QCOMPARE(lower->toPlainText(), shown(Language::German).isEmpty() ? QString() : lowerHeads.at(1));
    QCOMPARE(reported, reports);
}

// A list fails after the window has mapped. Its report is an error dialog,
// whose modal event loop delivers the loader's next signals: the rest of the
// lists and the end of the work come while it runs. The window reports once,
// takes what came meanwhile once the report returns, and shows the entries.
void TestMainWindow::aReportRunsAnEventLoop_data()
{
    QTest::addColumn<bool>("germanFails");

    QTest::newRow("deutsch.txt fails: the Esperanto list and the end come during its report") << true;
    QTest::newRow("esperanto.txt fails: the end comes during its report") << false;
}

void TestMainWindow::aReportRunsAnEventLoop()
{
    QFETCH(bool, germanFails);

    const char *message = "the list could not be read";
    HeldLoader held({germanFails ? failed(Language::German, message) : loaded(Language::German),
                     germanFails ? loaded(Language::Esperanto) : failed(Language::Esperanto, message)});
    MainWindow window;
    QStringList reported;
    window.takeDictionaries(
            [&](const std::exception &error) {
                reported.append(QString::fromUtf8(error.what()));
                held.releaseAll();
                // Both lists and the end: three signals in all.
                QVERIFY(QTest::qWaitFor([&] { return held.listsReady.count() == 3; }));
            },
            held.loader);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    held.release();
    if (!germanFails) {
        QTRY_COMPARE(held.listsReady.count(), 1);
        held.release();
    }
    QTRY_COMPARE(reported.size(), 1);
    QTRY_VERIFY(!window.listsPending());

    QCOMPARE(reported, QStringList{message});
    auto *upper = window.findChild<QPlainTextEdit *>(QStringLiteral("esperantoView"));
    auto *lower = window.findChild<QPlainTextEdit *>(QStringLiteral("germanView"));
    QCOMPARE(upper->toPlainText(), germanFails ? upperEntries.first() : QString());
    QCOMPARE(lower->toPlainText(), germanFails ? QString() : lowerHeads.first());
}

// While the lists load, a key that no command acts on reaches its control at
// once, whatever the modifiers; a key a command acts on waits for the lists.
void TestMainWindow::keysWhileTheListsLoad_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<int>("caret");
    // The command's entries, both views; empty for a key that must not wait.
    QTest::addColumn<QStringList>("entries");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // The box holds "Haus" with the caret after "Ha".
    QTest::newRow("c") << int(Qt::Key_C) << none << "Hacus" << 3 << QStringList();
    QTest::newRow("x") << int(Qt::Key_X) << none << "Haxus" << 3 << QStringList();
    QTest::newRow("v") << int(Qt::Key_V) << none << "Havus" << 3 << QStringList();
    QTest::newRow("Home") << int(Qt::Key_Home) << none << "Haus" << 0 << QStringList();
    QTest::newRow("Shift+End") << int(Qt::Key_End) << shift << "Haus" << 4 << QStringList();
    QTest::newRow("Ctrl+Right, no command") << int(Qt::Key_Right) << ctrl << "Haus" << 4 << QStringList();
    QTest::newRow("Ctrl+End waits") << int(Qt::Key_End) << ctrl << "Haus" << 2
                                    << QStringList{upperEntries.last(), lowerHeads.last()};
    QTest::newRow("Page Down waits") << int(Qt::Key_PageDown) << none << "Haus" << 2
                                     << QStringList{upperEntries.at(1), lowerHeads.at(1)};
}

void TestMainWindow::keysWhileTheListsLoad()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, boxText);
    QFETCH(int, caret);
    QFETCH(QStringList, entries);

    HeldLoader held({loaded(Language::German), loaded(Language::Esperanto)});
    MainWindow window;
    window.takeDictionaries([this](const std::exception &error) { m_errors.append(QString::fromUtf8(error.what())); },
                            held.loader);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *box = window.findChild<QLineEdit *>(QStringLiteral("searchBox"));
    auto *upper = window.findChild<QPlainTextEdit *>(QStringLiteral("esperantoView"));
    auto *lower = window.findChild<QPlainTextEdit *>(QStringLiteral("germanView"));
    focus(box);
    box->setText(QStringLiteral("Haus"));
    box->setCursorPosition(2);
    const bool waits = !entries.isEmpty();
    // A command has lists to wait for; no event is handled before the key,
    // so whatever the window has then, it took for the key.
    if (waits)
        held.releaseAll();

    QTest::keyClick(box, Qt::Key(key), modifiers);

    QCOMPARE(box->text(), boxText);
    QCOMPARE(box->cursorPosition(), caret);
    QCOMPARE(window.listsPending(), !waits);
    if (waits) {
        QCOMPARE(upper->toPlainText(), entries.at(0));
        QCOMPARE(lower->toPlainText(), entries.at(1));
    }
    held.releaseAll();
    QTRY_VERIFY(!window.listsPending());
    QVERIFY(m_errors.isEmpty());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
