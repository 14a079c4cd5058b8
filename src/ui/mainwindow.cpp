#include <ui/mainwindow.h>

#include <ui/entryview.h>
#include <ui/focusentry.h>
#include <ui/searchbox.h>

#include <lookup/firstline.h>
#include <lookup/listloader.h>

#include <programinfo.h>

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace lumarko {

namespace {

constexpr int searchDelayMs = 250;

// The views' texts as designed, until the lists replace them.
constexpr char16_t upperViewPlaceholder[] = u"MemoDeut";
constexpr char16_t lowerViewPlaceholder[] = u"MemoEspa";

// The designed face where it is installed, else the first of its stand-ins
// that is (metric clones, which Linux and Wine have in place of the Windows
// faces), else the platform's font of the same kind, always at the designed
// pixel height.
QFont designFont(const QStringList &families, QFontDatabase::SystemFont fallback, int pixelHeight)
{
    const QStringList installed = QFontDatabase::families();
    const auto found = std::find_if(families.begin(), families.end(),
                                    [&installed](const QString &family) { return installed.contains(family); });
    QFont font = found != families.end() ? QFont(*found) : QFontDatabase::systemFont(fallback);
    font.setPixelSize(pixelHeight);
    return font;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
    , m_browseState(*this, EntrySearch::Stems::SystemDictionaries)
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
    const QStringList windowFamilies{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                                     QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
    setFont(designFont(windowFamilies, QFontDatabase::GeneralFont, 11));

    m_searchLabel->setFont(designFont(windowFamilies, QFontDatabase::GeneralFont, 13));
    m_searchLabel->setFixedSize(45, 16);

    m_searchBox->setObjectName(QStringLiteral("searchBox"));
    m_searchBox->setAccessibleName(QStringLiteral("Suche"));
    // The designed height; zoomed-in text makes the box taller than that.
    m_searchBox->setMinimumHeight(21);

    const QFont viewFont = designFont({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
                                      QFontDatabase::FixedFont, 13);
    m_esperantoView->setObjectName(QStringLiteral("esperantoView"));
    m_esperantoView->setAccessibleName(QStringLiteral("Esperanto – Deutsch"));
    m_esperantoView->setFont(viewFont);
    m_esperantoView->setText(QString::fromUtf16(upperViewPlaceholder));
    m_esperantoView->setFixedHeight(300);
    m_germanView->setObjectName(QStringLiteral("germanView"));
    m_germanView->setAccessibleName(QStringLiteral("Deutsch – Esperanto"));
    m_germanView->setFont(viewFont);
    m_germanView->setText(QString::fromUtf16(lowerViewPlaceholder));
    // The rest of the height, however little: the view may shrink to nothing.
    m_germanView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);

    // The designed client area is 802 x 660: the label and the box along the
    // top (the box from x = 70), the upper view 14 below the box, the lower one
    // 8 below that taking the rest. The window may be made smaller than the
    // controls need, as it always could.
    auto *searchRow = new QHBoxLayout;
    searchRow->setSpacing(0);
    searchRow->addWidget(m_searchLabel, 0, Qt::AlignTop);
    searchRow->addSpacing(15);
    searchRow->addWidget(m_searchBox, 1, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(10, 5, 10, 12);
    layout->setSpacing(0);
    layout->addLayout(searchRow);
    layout->addSpacing(14);
    layout->addWidget(m_esperantoView);
    layout->addSpacing(8);
    layout->addWidget(m_germanView, 1);

    setTabOrder(m_searchBox, m_esperantoView);
    setTabOrder(m_esperantoView, m_germanView);

    // Every change of the search text starts the quiet period again, so a
    // burst of changes gives one search.
    m_searchDelay->setObjectName(QStringLiteral("searchDelay"));
    m_searchDelay->setInterval(searchDelayMs);
    m_searchDelay->setSingleShot(true);

    connect(m_searchBox, &QLineEdit::textChanged, m_searchDelay, qOverload<>(&QTimer::start));
    // The German Hunspell dictionary is read during the first delay, on a
    // worker thread: never on the way to the window, and seldom waited for.
    connect(m_searchBox, &QLineEdit::textChanged, this, [this] { m_browseState.prepareSearch(); });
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

    // Watched after the filters above, so that they see each event once.
    auto *focusEntry = new FocusEntry(this);
    for (QWidget *control : std::initializer_list<QWidget *>{m_searchBox, m_esperantoView, m_germanView})
        focusEntry->watch(control);
    connect(focusEntry, &FocusEntry::entered, this, &MainWindow::controlEntered);

    // The frame's top-left corner, as the designed position means; the size
    // is the client area's.
    move(578, 142);
    resize(802, 660);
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

void MainWindow::takeDictionaries(const ErrorReporter &report, ListLoader &loader)
{
    m_report = report;
    m_loader = &loader;
    // Empty views rather than the placeholders until the lists are there.
    runHandler([this] { m_browseState.showEntries(); });
    connect(&loader, &ListLoader::listsReady, this, [this] { takeLists(Waiting::No); });
    takeLists(Waiting::ForAllAfterAFailure);
}

bool MainWindow::listsPending() const
{
    return m_loader != nullptr;
}

void MainWindow::takeLists(Waiting waiting)
{
    // A report is an error dialog, whose event loop delivers the loader's next
    // signal: the call that reports takes what came meanwhile once it returns.
    if (m_takingLists)
        return;
    const QScopedValueRollback taking(m_takingLists, true);
    while (listsPending()) {
        std::vector<std::exception_ptr> failures =
                receive(m_loader->take(waiting == Waiting::ForAll ? ListLoader::Wait::ForAll : ListLoader::Wait::No));
        if (!failures.empty() && waiting == Waiting::ForAllAfterAFailure) {
            const std::vector<std::exception_ptr> later = receive(m_loader->take(ListLoader::Wait::ForAll));
            failures.insert(failures.end(), later.begin(), later.end());
        }
        // The loader can tell that every list is here only once its work has
        // ended, which may be after the last list came; the first entries show then.
        if (m_loader->allTaken()) {
            m_loader = nullptr;
            try {
                showLoadedEntries();
            } catch (const std::exception &) {
                failures.push_back(std::current_exception());
            }
        }
        // Settled: the lists are set, and the loader let go once it has no more.
        if (failures.empty())
            return;
        for (const std::exception_ptr &failure : failures)
            runHandler([&failure] { std::rethrow_exception(failure); });
        waiting = Waiting::No;
    }
}

std::vector<std::exception_ptr> MainWindow::receive(const std::vector<LoadedList> &lists)
{
    std::vector<std::exception_ptr> failures;
    for (const LoadedList &loaded : lists) {
        if (loaded.error)
            failures.push_back(loaded.error);
        else
            m_browseState.setList(loaded.language, loaded.list);
    }
    return failures;
}

void MainWindow::showLoadedEntries()
{
    if (std::exchange(m_searchWhenLoaded, false))
        m_browseState.search(searchText());
    else
        m_browseState.showFirstEntries();
}

void MainWindow::searchNow(const QString &text)
{
    // The box shows what is searched: the first line, as when pasted.
    setSearchText(firstLine(text));
    m_searchDelay->stop();
    if (listsPending())
        m_searchWhenLoaded = true;
    else
        searchDelayElapsed();
}

void MainWindow::searchDelayElapsed()
{
    takeLists(Waiting::ForAll);
    // The lists are still to come only while their failure is being reported.
    if (listsPending()) {
        m_searchWhenLoaded = true;
        return;
    }
    runHandler([this] { m_browseState.search(searchText()); });
}

void MainWindow::controlEntered(QWidget *control)
{
    if (control == m_searchBox) {
        m_searchBox->end(false);
        return;
    }
    const Language view = control == m_esperantoView ? Language::Esperanto : Language::German;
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
        event->accept();
        return true;
    }
    const auto key = Qt::Key(keyEvent->key());
    const Qt::KeyboardModifiers modifiers = keyEvent->modifiers();
    // A command works on the lists: those still loading are waited for. Any
    // other key reaches its control at once.
    if (BrowseState::hasCommand(key, modifiers))
        takeLists(Waiting::ForAll);
    // A command that failed has used its key up.
    bool consumed = true;
    runHandler([&] { consumed = m_browseState.handleKey(key, modifiers); });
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

QString MainWindow::viewText(Language view) const
{
    return entryView(view)->text();
}

void MainWindow::setViewEntries(Language view, const ViewEntries &entries)
{
    entryView(view)->setText(entries.text(), !entries.heading.isEmpty());
}

void MainWindow::markNearestEntries(bool nearest)
{
    m_searchBox->markNearest(nearest);
}

bool MainWindow::viewHasFocus(Language view) const
{
    return entryView(view)->hasFocus();
}

void MainWindow::setCaretPosition(Language view, int position)
{
    EntryView *target = entryView(view);
    QTextCursor cursor = target->textCursor();
    const int end = cursor.document()->characterCount() - 1;
    cursor.setPosition(std::clamp(position, 0, end));
    target->setTextCursor(cursor);
}

void MainWindow::setSelectionLength(Language view, int length)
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

EntryView *MainWindow::entryView(Language view) const
{
    return view == Language::Esperanto ? m_esperantoView : m_germanView;
}

} // namespace lumarko
