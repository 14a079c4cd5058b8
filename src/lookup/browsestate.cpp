#include <lookup/browsestate.h>

#include <lookup/firstline.h>
#include <lookup/windowcontrols.h>

#include <dictionary/collation.h>
#include <dictionary/entrytext.h>
#include <dictionary/xsystem.h>

#include <QByteArray>
#include <QString>

#include <string_view>
#include <utility>

namespace lumarko {

BrowseState::BrowseState(WindowControls &window) : BrowseState(window, Collation::forUserLocale()) {}

BrowseState::BrowseState(WindowControls &window, std::shared_ptr<const Collation> collation)
    : m_window(window), m_german(collation), m_esperanto(std::move(collation))
{}

void BrowseState::setList(Language language, WordList list)
{
    (language == Language::German ? m_german : m_esperanto).setList(std::move(list));
}

void BrowseState::showEntries()
{
    m_window.setViewText(View::Esperanto, m_esperanto.shownEntry());
    m_window.setViewText(View::German, m_german.shownEntry());
    for (const View view : {View::Esperanto, View::German}) {
        if (m_window.viewHasFocus(view)) {
            m_window.setCaretPosition(view, 0);
            m_window.setSelectionLength(view, 0);
        }
    }
}

void BrowseState::showFirstEntries()
{
    try {
        showEntries();
    } catch (...) {
        m_window.setViewText(View::Esperanto, QString());
        m_window.setViewText(View::German, QString());
        throw;
    }
}

void BrowseState::search()
{
    // The typed text as it is: no trimming and no case change, only "*" for
    // "~"; of a text with line breaks, however it got into the box, its first line.
    const QByteArray typed = firstLine(m_window.searchText()).toUtf8();
    const std::string key = starToTilde(std::string_view(typed.constData(),
                                                         static_cast<std::size_t>(typed.size())));
    // Esperanto may be typed in the x-system; German has words with "ux" and
    // the like, so it is searched as typed.
    // An inflected word that is no headword goes to its base form's entry.
    m_esperanto.place(m_baseForms->esperantoKey(m_esperanto.list(), lettersFromXSystem(key)));
    m_german.place(m_baseForms->germanKey(m_german.list(), key));
    showEntries();
}

void BrowseState::moveBoth(ListCursor::Rule rule)
{
    // Esperanto first, then German, each against its own count.
    m_esperanto.move(rule);
    m_german.move(rule);
    showEntries();
}

bool BrowseState::handleKey(Key key, Modifiers modifiers)
{
    // Rows are tested in this order and every row that acts consumes the key,
    // so at most one acts. Only Ctrl is looked at: Shift or Alt change nothing.
    const bool ctrl = modifiers.testFlag(Modifier::Ctrl);

    if (key == Key::PageDown && ctrl) {
        moveBoth([](std::int32_t pos, std::int32_t count) {
            return pos < count - 6 ? pos + 5 : count - 1;
        });
    } else if (key == Key::PageUp && ctrl) {
        moveBoth([](std::int32_t pos, std::int32_t) { return pos > 5 ? pos - 5 : 0; });
    } else if (key == Key::PageDown) {
        moveBoth([](std::int32_t pos, std::int32_t count) {
            return pos < count - 1 ? pos + 1 : pos;
        });
    } else if (key == Key::PageUp) {
        moveBoth([](std::int32_t pos, std::int32_t) { return pos > 0 ? pos - 1 : pos; });
    } else if (key == Key::Home && ctrl) {
        moveBoth([](std::int32_t, std::int32_t) { return 0; });
    } else if (key == Key::End && ctrl) {
        moveBoth([](std::int32_t, std::int32_t count) { return count - 1; });
    } else if (key == Key::Escape) {
        // Line 0 shows at once; when the box held text, its change event also
        // reruns the delayed search, which lands there again.
        m_window.focusSearchBox();
        m_window.setSearchText(QString());
        moveBoth([](std::int32_t, std::int32_t) { return 0; });
    } else if (key == Key::C && ctrl) {
        m_window.setClipboardText(m_window.searchText());
    } else if (key == Key::X && ctrl) {
        m_window.setClipboardText(m_window.searchText());
        m_window.setSearchText(QString());
    } else if (key == Key::V && ctrl) {
        // Pasting looks the word up: the box takes the clipboard's first line
        // and its change event runs the delayed search. Never pasted into a view.
        if (m_window.clipboardHasText())
            m_window.setSearchText(firstLine(m_window.clipboardText()));
    } else if (key == Key::F1) {
        m_window.setClipboardText(m_window.viewText(View::Esperanto));
    } else if (key == Key::F2) {
        m_window.setClipboardText(m_window.viewText(View::German));
    } else {
        return false;
    }
    return true;
}

} // namespace lumarko
