#include <ui/mainwindow.h>

#include <ui/entryview.h>
#include <ui/keymapping.h>
#include <ui/searchbox.h>

#include <dictionary/collation.h>
#include <lookup/firstline.h>
#include <lookup/listloader.h>

#include <programinfo.h>

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QTextCursor>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace lumarko {

namespace {

// The designed client area is 802 x 660; the anchored edges keep these margins.
constexpr QRect labelGeometry(10, 5, 45, 16);
constexpr int searchLeft = 70;
constexpr int searchTop = 5;
constexpr int searchHeight = 21;
constexpr int rightMargin = 10;
constexpr int viewLeft = 10;
constexpr int upperViewTop = 40;
constexpr int upperViewHeight = 300;
constexpr int viewSpacing = 8;
constexpr int bottomMargin = 12;

constexpr int searchDelayMs = 250;

// The designed face where it is installed, else the platform's font of the same
// kind, always at the designed pixel height.
QFont designFont(const QString &family, QFontDatabase::SystemFont fallback, int pixelHeight)
{
    QFont font = QFontDatabase::families().contains(family) ? QFont(family)
                                                            : QFontDatabase::systemFont(fallback);
    font.setPixelSize(pixelHeight);
    return font;
}

std::shared_ptr<const Collation> orUserLocale(std::shared_ptr<const Collation> collation)
{
    return collation ? std::move(collation) : Collation::forUserLocale();
}

} // namespace

MainWindow::MainWindow(std::filesystem::path dataFolder, std::shared_ptr<const Collation> collation,
                       QWidget *parent)
    : QWidget(parent)
    , m_dataFolder(std::move(dataFolder))
    , m_browser(*this, orUserLocale(std::move(collation)))
    , m_searchLabel(new QLabel(QStringLiteral("Suche?"), this))
    , m_searchBox(new SearchBox(this))
    , m_esperantoView(new EntryView(this))
    , m_germanView(new EntryView(this))
    , m_searchDelay(new QTimer(this))
{
    setWindowTitle(QString::fromUtf8(applicationTitle)
                   + QStringLiteral("  -  Deutsch-Esperanto-Wörterbuch"));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    const QString windowFamily = QStringLiteral("MS Sans Serif");
    setFont(designFont(windowFamily, QFontDatabase::GeneralFont, 11));

    m_searchLabel->setFont(designFont(windowFamily, QFontDatabase::GeneralFont, 13));
    m_searchLabel->setGeometry(labelGeometry);

    m_searchBox->setObjectName(QStringLiteral("searchBox"));
    m_searchBox->setAccessibleName(QStringLiteral("Suche"));

    // The placeholder texts are the designed ones; loadDictionaries replaces them.
    const QFont viewFont = designFont(QStringLiteral("Courier New"), QFontDatabase::FixedFont, 13);
    m_esperantoView->setObjectName(QStringLiteral("esperantoView"));
    m_esperantoView->setAccessibleName(QStringLiteral("Esperanto – Deutsch"));
    m_esperantoView->setFont(viewFont);
    m_esperantoView->setText(QStringLiteral("MemoDeut"));
    m_germanView->setObjectName(QStringLiteral("germanView"));
    m_germanView->setAccessibleName(QStringLiteral("Deutsch – Esperanto"));
    m_germanView->setFont(viewFont);
    m_germanView->setText(QStringLiteral("MemoEspa"));

    setTabOrder(m_searchBox, m_esperantoView);
    setTabOrder(m_esperantoView, m_germanView);

    m_searchDelay->setObjectName(QStringLiteral("searchDelay"));
    m_searchDelay->setInterval(searchDelayMs);
    m_searchDelay->setSingleShot(false);

    connect(m_searchBox, &QLineEdit::textChanged, this, &MainWindow::restartSearchDelay);
    connect(m_searchBox, &SearchBox::entered, this, &MainWindow::searchBoxEntered);
    connect(m_esperantoView, &EntryView::entered, this, [this] { viewEntered(View::Esperanto); });
    connect(m_germanView, &EntryView::entered, this, [this] { viewEntered(View::German); });
    connect(m_searchDelay, &QTimer::timeout, this, &MainWindow::searchDelayElapsed);

    // Key preview: the commands see every key before the focused control does.
    installEventFilter(this);
    m_searchBox->installEventFilter(this);
    m_esperantoView->installEventFilter(this);
    m_germanView->installEventFilter(this);

    // The search box and both views zoom together; the label keeps its size.
    m_zoom.addWidget(m_searchBox);
    m_zoom.addWidget(m_esperantoView);
    m_zoom.addWidget(m_germanView);
    // Ctrl and the wheel reach the views' viewports, not the views.
    m_esperantoView->viewport()->installEventFilter(this);
    m_germanView->viewport()->installEventFilter(this);

    // The frame's top-left corner, as the designed position means; the size
    // is the client area's.
    move(578, 142);
    resize(802, 660);
    placeControls();
    m_searchBox->setFocus();
}

MainWindow::~MainWindow() = default;

template<typename Handler>
bool MainWindow::runHandler(Handler handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        if (!m_report)
            throw;
        m_report(error);
        return false;
    }
}

void MainWindow::loadDictionaries(const ErrorReporter &report, ListLoader *loader)
{
    m_report = report;
    try {
        if (loader != nullptr)
            m_browser.setGermanList(loader->takeGermanList());
        else
            m_browser.loadGermanList(m_dataFolder / "deutsch.txt");
    } catch (const std::exception &error) {
        report(error);
    }
    try {
        if (loader != nullptr)
            m_browser.setEsperantoList(loader->takeEsperantoList());
        else
            m_browser.loadEsperantoList(m_dataFolder / "esperanto.txt");
    } catch (const std::exception &error) {
        report(error);
    }
    try {
        m_browser.showEntries();
    } catch (const std::exception &error) {
        m_esperantoView->setText(QString());
        m_germanView->setText(QString());
        report(error);
    }
}

void MainWindow::searchNow(const QString &text)
{
    // The box shows what is searched: the first line, as when pasted.
    setSearchText(firstLine(text));
    searchDelayElapsed();
}

void MainWindow::restartSearchDelay()
{
    m_searchDelay->stop();
    m_searchDelay->start();
}

void MainWindow::searchDelayElapsed()
{
    // Stopped first, so that a burst of changes gives one search.
    m_searchDelay->stop();
    runHandler([this] { m_browser.search(); });
}

void MainWindow::searchBoxEntered()
{
    m_searchBox->end(false);
}

void MainWindow::viewEntered(View view)
{
    setCaretPosition(view, 0);
    setSelectionLength(view, 0);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Wheel && zoomsWheelOf(watched)) {
        // Ctrl and the wheel zoom all three together, never one view alone.
        if (!m_zoom.handleWheel(*static_cast<QWheelEvent *>(event)))
            return QWidget::eventFilter(watched, event);
        placeControls();
        return true;
    }
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease)
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Control)
        m_zoom.endWheelMovement();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !previewsKeysFor(watched))
        return QWidget::eventFilter(watched, event);

    if (type == QEvent::ShortcutOverride) {
        // The window has no shortcuts of its own. Claiming every key makes it
        // arrive as a key press, where the commands see it before the edit box's
        // own copy, cut and paste.
        event->accept();
        return true;
    }

    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    // The zoom keys are none of the commands' keys; they are used up here.
    if (m_zoom.handleKey(*keyEvent)) {
        placeControls();
        event->accept();
        return true;
    }
    // A command that failed has used its key up.
    bool consumed = true;
    runHandler([&] {
        consumed = m_browser.handleKey(commandKey(keyEvent->key()),
                                       commandModifiers(keyEvent->modifiers()));
    });
    if (!consumed)
        return false;
    event->accept();
    return true;
}

bool MainWindow::previewsKeysFor(const QObject *watched) const
{
    if (watched == m_searchBox || watched == m_esperantoView || watched == m_germanView)
        return true;
    // A key a control let through travels on to the window: it was seen already.
    return watched == this && !isAncestorOf(QApplication::focusWidget());
}

bool MainWindow::zoomsWheelOf(const QObject *watched) const
{
    return watched == m_searchBox || watched == m_esperantoView->viewport()
           || watched == m_germanView->viewport();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void MainWindow::placeControls()
{
    const int viewWidth = std::max(0, width() - viewLeft - rightMargin);
    // Zoomed-in text needs a taller search box; the views move down with it.
    const int boxHeight = std::max(searchHeight, static_cast<int>(std::lround(searchHeight * m_zoom.factor())));
    const int viewsTop = upperViewTop + boxHeight - searchHeight;
    m_searchBox->setGeometry(searchLeft, searchTop, std::max(0, width() - searchLeft - rightMargin),
                             boxHeight);
    m_esperantoView->setGeometry(viewLeft, viewsTop, viewWidth, upperViewHeight);
    const int lowerViewTop = viewsTop + upperViewHeight + viewSpacing;
    m_germanView->setGeometry(viewLeft, lowerViewTop, viewWidth,
                              std::max(0, height() - lowerViewTop - bottomMargin));
}

QString MainWindow::searchText() const
{
    return m_searchBox->text();
}

void MainWindow::setSearchText(const QString &text)
{
    // Setting the same text would still move the caret and drop the undo history.
    if (text != m_searchBox->text())
        m_searchBox->setText(text);
}

void MainWindow::focusSearchBox()
{
    m_searchBox->setFocus(Qt::OtherFocusReason);
}

QString MainWindow::viewText(View view) const
{
    return entryView(view)->text();
}

void MainWindow::setViewText(View view, const QString &text)
{
    entryView(view)->setText(text);
}

bool MainWindow::viewHasFocus(View view) const
{
    return entryView(view)->hasFocus();
}

void MainWindow::setCaretPosition(View view, int position)
{
    EntryView *target = entryView(view);
    QTextCursor cursor = target->textCursor();
    const int end = cursor.document()->characterCount() - 1;
    cursor.setPosition(std::clamp(position, 0, end));
    target->setTextCursor(cursor);
}

void MainWindow::setSelectionLength(View view, int length)
{
    EntryView *target = entryView(view);
    QTextCursor cursor = target->textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.document()->characterCount() - 1;
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + length, 0, end), QTextCursor::KeepAnchor);
    target->setTextCursor(cursor);
}

void MainWindow::setClipboardText(const QString &text)
{
    // Always the clipboard proper: the X11 selection is the user's own business.
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

bool MainWindow::clipboardHasText() const
{
    const QMimeData *content = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return content != nullptr && content->hasText();
}

QString MainWindow::clipboardText() const
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

EntryView *MainWindow::entryView(View view) const
{
    return view == View::Esperanto ? m_esperantoView : m_germanView;
}

} // namespace lumarko
