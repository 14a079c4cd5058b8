#include <lookup/browser.h>

#include <lookup/listloader.h>
#include <lookup/windowcontrols.h>

#include <dictionary/collation.h>
#include <dictionary/entrytext.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <string_view>
#include <utility>

namespace lumarko {

namespace {

// An empty list has no line to show; its view stays empty rather than failing
// on every refresh.
QString entryAt(const WordList &list, std::int32_t count, std::int32_t pos)
{
    if (count <= 0)
        return QString();
    return QString::fromStdString(formatEntry(list.lineAt(pos)));
}

// Cursor rules only touch lists that hold lines: on an empty list they would
// yield -1, a line that does not exist.
template<typename Rule>
void moveCursor(std::int32_t &pos, std::int32_t count, Rule rule)
{
    if (count > 0)
        pos = rule(pos, count);
}

void placeCursor(const WordList &list, std::int32_t count, std::int32_t &pos,
                 std::string_view key)
{
    if (count <= 0)
        return;
    std::int32_t index = 0;
    list.find(key, index);
    if (index >= count)
        index = count - 1;
    pos = index;
}

QString firstLine(const QString &text)
{
    const auto lineBreak = std::find_if(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\r' || c == u'\n';
    });
    return text.first(lineBreak - text.cbegin());
}

} // namespace

Browser::Browser(WindowControls &window) : Browser(window, Collation::forUserLocale()) {}

Browser::Browser(WindowControls &window, std::shared_ptr<const Collation> collation)
    : window_(window),
      collation_(std::move(collation)),
      deutschWords_(collation_),
      esperantoWords_(collation_)
{}

void Browser::SetDeutschWords(WordList list)
{
    list.markSorted();
    deutschWords_ = std::move(list);
    deutschCount_ = deutschWords_.count();
    deutschPos_ = 0;
}

void Browser::SetEsperantoWords(WordList list)
{
    list.markSorted();
    esperantoWords_ = std::move(list);
    esperantoCount_ = esperantoWords_.count();
    esperantoPos_ = 0;
}

// The old list goes first, so a failed load leaves the list empty.
void Browser::LoadDeutschWords(const std::filesystem::path &path)
{
    deutschWords_ = WordList(collation_);
    deutschCount_ = 0;
    deutschPos_ = 0;
    SetDeutschWords(loadOrderedList(path, collation_));
}

void Browser::LoadEsperantoWords(const std::filesystem::path &path)
{
    esperantoWords_ = WordList(collation_);
    esperantoCount_ = 0;
    esperantoPos_ = 0;
    SetEsperantoWords(loadOrderedList(path, collation_));
}

void Browser::ShowWords()
{
    // Crosswise by design: the upper view shows the Esperanto list, the lower
    // the German one.
    window_.setViewText(View::MemoDeut, entryAt(esperantoWords_, esperantoCount_, esperantoPos_));
    window_.setViewText(View::MemoEspa, entryAt(deutschWords_, deutschCount_, deutschPos_));
    for (const View view : {View::MemoDeut, View::MemoEspa}) {
        if (window_.viewHasFocus(view)) {
            window_.setSelStart(view, 0);
            window_.setSelLength(view, 0);
        }
    }
}

void Browser::Search()
{
    // The typed text as it is: no trimming and no case change, only "*" for "~".
    const QByteArray typed = window_.searchText().toUtf8();
    const std::string key = starToTilde(std::string_view(typed.constData(),
                                                         static_cast<std::size_t>(typed.size())));
    placeCursor(esperantoWords_, esperantoCount_, esperantoPos_, key);
    placeCursor(deutschWords_, deutschCount_, deutschPos_, key);
    ShowWords();
}

void Browser::FormKeyDown(std::uint16_t &key, ShiftState shift)
{
    // Rows are tested in this order and every row that acts consumes the key,
    // so at most one acts. Only Ctrl is looked at: Shift or Alt change nothing.
    const bool ctrl = shift.testFlag(Modifier::Ctrl);
    const auto moveBoth = [this](auto rule) {
        moveCursor(esperantoPos_, esperantoCount_, rule);
        moveCursor(deutschPos_, deutschCount_, rule);
    };
    const auto consumeAndShow = [&] {
        key = Key::None;
        ShowWords();
    };

    if (key == Key::PageDown && ctrl) {
        moveBoth([](std::int32_t pos, std::int32_t count) {
            return pos < count - 6 ? pos + 5 : count - 1;
        });
        consumeAndShow();
    } else if (key == Key::PageUp && ctrl) {
        moveBoth([](std::int32_t pos, std::int32_t) { return pos > 5 ? pos - 5 : 0; });
        consumeAndShow();
    } else if (key == Key::PageDown) {
        moveBoth([](std::int32_t pos, std::int32_t count) {
            return pos < count - 1 ? pos + 1 : pos;
        });
        consumeAndShow();
    } else if (key == Key::PageUp) {
        moveBoth([](std::int32_t pos, std::int32_t) { return pos > 0 ? pos - 1 : pos; });
        consumeAndShow();
    } else if (key == Key::Home && ctrl) {
        moveBoth([](std::int32_t, std::int32_t) { return 0; });
        consumeAndShow();
    } else if (key == Key::End && ctrl) {
        moveBoth([](std::int32_t, std::int32_t count) { return count - 1; });
        consumeAndShow();
    } else if (key == Key::Escape) {
        // Line 0 shows at once; when the box held text, its change event also
        // reruns the delayed search, which lands there again.
        window_.focusSearchBox();
        window_.setSearchText(QString());
        moveBoth([](std::int32_t, std::int32_t) { return 0; });
        consumeAndShow();
    } else if (key == Key::C && ctrl) {
        window_.setClipboardText(window_.searchText());
        key = Key::None;
    } else if (key == Key::X && ctrl) {
        window_.setClipboardText(window_.searchText());
        window_.setSearchText(QString());
        key = Key::None;
    } else if (key == Key::V && ctrl) {
        // Pasting looks the word up: the box takes the clipboard's first line
        // and its change event runs the delayed search. Never pasted into a view.
        if (window_.clipboardHasText())
            window_.setSearchText(firstLine(window_.clipboardText()));
        key = Key::None;
    } else if (key == Key::F1) {
        window_.setClipboardText(window_.viewText(View::MemoDeut));
        key = Key::None;
    } else if (key == Key::F2) {
        window_.setClipboardText(window_.viewText(View::MemoEspa));
        key = Key::None;
    }
}

} // namespace lumarko
