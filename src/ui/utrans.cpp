/*
 * Builds the dictionary window and connects its controls to browser_, which does the searching and
 * handles the commands. A change of the search text restarts a timer, and its timeout starts the
 * search. Key presses go through eventFilter() to browser_ before the focused control gets them.
 * The methods from searchText() on give access to the box, the two views and the clipboard.
 * FormCreate() has to follow the constructor: it brings in the word lists and keeps the reporter
 * that later failures go to.
 */
#include <ui/utrans.h>

#include <ui/entryview.h>
#include <ui/keymapping.h>
#include <ui/searchbox.h>

#include <dictionary/collation.h>
#include <lookup/listloader.h>

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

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

// Counted from the last change: changes at 0, 100 and 200 ms give one search at 450 ms.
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

// Null stands for the order of the user's own locale, which is looked up only in that case.
std::shared_ptr<const Collation> orUserLocale(std::shared_ptr<const Collation> collation)
{
    return collation ? std::move(collation) : Collation::forUserLocale();
}

} // namespace

// Only stores the data folder; no list is read before FormCreate().
TFTrans::TFTrans(std::filesystem::path dataFolder, std::shared_ptr<const Collation> collation,
                 QWidget *parent)
    : QWidget(parent)
    , dataFolder_(std::move(dataFolder))
    , browser_(*this, orUserLocale(std::move(collation)))
    , Label1(new QLabel(QStringLiteral("Suche?"), this))
    , SearchWord(new SearchBox(this))
    , MemoDeut(new EntryView(this))
    , MemoEspa(new EntryView(this))
    , WaitSearch(new QTimer(this))
{
    setObjectName(QStringLiteral("FTrans"));
    setWindowTitle(QStringLiteral("Lumarko V2.0  -  Deutsch-Esperanto-Wörterbuch"));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    const QString windowFamily = QStringLiteral("MS Sans Serif");
    setFont(designFont(windowFamily, QFontDatabase::GeneralFont, 11));

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(designFont(windowFamily, QFontDatabase::GeneralFont, 13));
    Label1->setGeometry(labelGeometry);

    SearchWord->setObjectName(QStringLiteral("SearchWord"));
    SearchWord->setAccessibleName(QStringLiteral("Suche"));

    const QFont viewFont = designFont(QStringLiteral("Courier New"), QFontDatabase::FixedFont, 13);
    MemoDeut->setObjectName(QStringLiteral("MemoDeut"));
    MemoDeut->setAccessibleName(QStringLiteral("Esperanto – Deutsch"));
    MemoDeut->setFont(viewFont);
    MemoDeut->setPlainText(QStringLiteral("MemoDeut"));
    MemoEspa->setObjectName(QStringLiteral("MemoEspa"));
    MemoEspa->setAccessibleName(QStringLiteral("Deutsch – Esperanto"));
    MemoEspa->setFont(viewFont);
    MemoEspa->setPlainText(QStringLiteral("MemoEspa"));

    setTabOrder(SearchWord, MemoDeut);
    setTabOrder(MemoDeut, MemoEspa);

    WaitSearch->setObjectName(QStringLiteral("WaitSearch"));
    WaitSearch->setInterval(searchDelayMs);
    // The timer repeats, so WaitSearchTimer() has to stop it itself.
    WaitSearch->setSingleShot(false);

    connect(SearchWord, &QLineEdit::textChanged, this, &TFTrans::SearchWordChange);
    connect(SearchWord, &SearchBox::entered, this, &TFTrans::SearchWordEnter);
    connect(MemoDeut, &EntryView::entered, this, &TFTrans::MemoDeutEnter);
    connect(MemoEspa, &EntryView::entered, this, &TFTrans::MemoEspaEnter);
    connect(WaitSearch, &QTimer::timeout, this, &TFTrans::WaitSearchTimer);

    // Key preview: the commands see every key before the focused control does.
    installEventFilter(this);
    // A key press goes to the focused control first, so a filter on the window alone would come
    // too late.
    SearchWord->installEventFilter(this);
    MemoDeut->installEventFilter(this);
    MemoEspa->installEventFilter(this);

    setGeometry(578, 142, 802, 660);
    // A hidden window gets its resize event only when it is shown, so the controls are placed here
    // once by hand.
    placeControls();
    SearchWord->setFocus();
}

TFTrans::~TFTrans() = default;

// Runs a handler and sends its exception to the reporter. True means the handler ran to its end,
// false that it failed and was reported. Before FormCreate() has set a reporter, the exception
// goes on to the caller.
template<typename Handler>
bool TFTrans::runHandler(Handler handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        if (!report_)
            throw;
        report_(error);
        return false;
    }
}

// With a loader the lists are taken from it, otherwise they are read from the data folder. Each
// step has its own try block, so one list that fails does not keep the other from loading, and
// each failure is reported.
void TFTrans::FormCreate(const ErrorReporter &report, ListLoader *loader)
{
    report_ = report;
    try {
        if (loader != nullptr)
            browser_.SetDeutschWords(loader->takeDeutschWords());
        else
            browser_.LoadDeutschWords(dataFolder_ / "deutsch.txt");
    } catch (const std::exception &error) {
        report(error);
    }
    try {
        if (loader != nullptr)
            browser_.SetEsperantoWords(loader->takeEsperantoWords());
        else
            browser_.LoadEsperantoWords(dataFolder_ / "esperanto.txt");
    } catch (const std::exception &error) {
        report(error);
    }
    try {
        // Runs even after a failed load, to show what there is. If it fails itself, both views are
        // emptied rather than left with old or partial text.
        browser_.ShowWords();
    } catch (const std::exception &error) {
        MemoDeut->clear();
        MemoEspa->clear();
        report(error);
    }
}

// The key is passed by reference: browser_ sets it to Key::None to say that it has used it up, and
// eventFilter() looks for that.
void TFTrans::FormKeyDown(std::uint16_t &key, ShiftState shift)
{
    browser_.FormKeyDown(key, shift);
}

void TFTrans::SearchWordChange()
{
    WaitSearch->stop();
    WaitSearch->start();
}

void TFTrans::WaitSearchTimer()
{
    // Stopped first, so that a burst of changes gives one search.
    WaitSearch->stop();
    runHandler([this] { browser_.Search(); });
}

void TFTrans::SearchWordEnter()
{
    // Moves the caret to the end without extending a selection, so text selected on entry is not
    // overwritten by the next letter.
    SearchWord->end(false);
}

void TFTrans::MemoDeutEnter()
{
    setSelStart(View::MemoDeut, 0);
    setSelLength(View::MemoDeut, 0);
}

void TFTrans::MemoEspaEnter()
{
    setSelStart(View::MemoEspa, 0);
    setSelLength(View::MemoEspa, 0);
}

// Returning true ends the event here, false lets it go on to the control it was meant for.
bool TFTrans::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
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
    // The commands work with virtual key codes, not Qt's. The control gets the key only if the
    // handler succeeded and left a code other than Key::None.
    std::uint16_t key = virtualKeyCode(keyEvent->key());
    // A command that failed has used its key up.
    if (runHandler([&] { FormKeyDown(key, shiftState(keyEvent->modifiers())); }) && key != Key::None)
        return false;
    // Both are needed: a key press that is stopped but not accepted would be offered to the parent
    // widget next.
    event->accept();
    return true;
}

// The window previews keys for itself only while no control inside it has the focus. Otherwise a
// key the control ignored would run its command a second time.
bool TFTrans::previewsKeysFor(const QObject *watched) const
{
    if (watched == SearchWord || watched == MemoDeut || watched == MemoEspa)
        return true;
    // A key a control let through travels on to the window: it was seen already.
    return watched == this && !isAncestorOf(QApplication::focusWidget());
}

void TFTrans::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

// The upper view keeps its height and the lower one takes what is left. At 802 x 660 both views
// are 782 wide, and the lower one starts at 348 and is 300 high. In a window too small for the
// margins the sizes stop at 0 instead of going negative.
void TFTrans::placeControls()
{
    const int viewWidth = std::max(0, width() - viewLeft - rightMargin);
    SearchWord->setGeometry(searchLeft, searchTop, std::max(0, width() - searchLeft - rightMargin),
                            searchHeight);
    MemoDeut->setGeometry(viewLeft, upperViewTop, viewWidth, upperViewHeight);
    const int lowerViewTop = upperViewTop + upperViewHeight + viewSpacing;
    MemoEspa->setGeometry(viewLeft, lowerViewTop, viewWidth,
                          std::max(0, height() - lowerViewTop - bottomMargin));
}

QString TFTrans::searchText() const
{
    return SearchWord->text();
}

void TFTrans::setSearchText(const QString &text)
{
    // Setting the same text would still move the caret and drop the undo history.
    if (text != SearchWord->text())
        SearchWord->setText(text);
}

void TFTrans::focusSearchBox()
{
    // With this reason the edit box keeps its caret and selection; a Tab or shortcut reason would
    // select the whole text.
    SearchWord->setFocus(Qt::OtherFocusReason);
}

QString TFTrans::viewText(View view) const
{
    return entryView(view)->toPlainText();
}

void TFTrans::setViewText(View view, const QString &text)
{
    entryView(view)->setPlainText(text);
}

bool TFTrans::viewHasFocus(View view) const
{
    return entryView(view)->hasFocus();
}

// Drops any selection and puts the caret at the position, limited to the text.
void TFTrans::setSelStart(View view, int position)
{
    EntryView *target = entryView(view);
    QTextCursor cursor = target->textCursor();
    // The count includes the final paragraph mark, so an empty view has 1 and the last valid
    // position is 0.
    const int end = cursor.document()->characterCount() - 1;
    cursor.setPosition(std::clamp(position, 0, end));
    // textCursor() returned a copy, so the view changes only when it is set back.
    target->setTextCursor(cursor);
}

// Counts from the start of the present selection, so setSelStart() has to come first. With start 3
// and length 10 in a text of 5 characters, the selection runs from 3 to 5.
void TFTrans::setSelLength(View view, int length)
{
    EntryView *target = entryView(view);
    QTextCursor cursor = target->textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.document()->characterCount() - 1;
    // Moves the anchor to the start as well; the next call then leaves it there and moves only the
    // caret.
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + length, 0, end), QTextCursor::KeepAnchor);
    target->setTextCursor(cursor);
}

void TFTrans::setClipboardText(const QString &text)
{
    // Always the clipboard proper: the X11 selection is the user's own business.
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

bool TFTrans::clipboardHasText() const
{
    // The platform may give no data object at all, which counts as no text.
    const QMimeData *content = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return content != nullptr && content->hasText();
}

QString TFTrans::clipboardText() const
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

EntryView *TFTrans::entryView(View view) const
{
    return view == View::MemoDeut ? MemoDeut : MemoEspa;
}

} // namespace lumarko
