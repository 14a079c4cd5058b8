#include <lookup/browsestate.h>

#include <lookup/firstline.h>
#include <lookup/windowcontrols.h>

#include <QString>

#include <utility>

namespace lumarko {

BrowseState::BrowseState(WindowControls &window, EntrySearch::Stems stems) : m_window(window), m_search(stems) {}

void BrowseState::setList(Language language, WordList list)
{
    (language == Language::German ? m_german : m_esperanto).setList(std::move(list));
}

void BrowseState::showEntries()
{
    m_window.setViewEntries(Language::Esperanto, m_esperanto.shownEntries());
    m_window.setViewEntries(Language::German, m_german.shownEntries());
    for (const Language view : {Language::Esperanto, Language::German}) {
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
        m_window.setViewEntries(Language::Esperanto, {});
        m_window.setViewEntries(Language::German, {});
        throw;
    }
}

void BrowseState::search(const QString &text)
{
    // Both are searched before either shows: a failing search changes no view.
    EntrySearch::Result esperanto = m_search.search(Language::Esperanto, m_esperanto.list(), text,
                                                    [this]() -> const HeadwordIndex & { return m_esperanto.headwords(); });
    EntrySearch::Result german = m_search.search(Language::German, m_german.list(), text,
                                                 [this]() -> const HeadwordIndex & { return m_german.headwords(); });
    m_esperanto.showFound(esperanto.line, std::move(esperanto.shown));
    m_german.showFound(german.line, std::move(german.shown));
    showEntries();
    // Nearest only when no list explains the text and one at least was asked.
    const auto explains = [](EntrySearch::Match match) {
        return match != EntrySearch::Match::Nearest && match != EntrySearch::Match::Empty;
    };
    m_window.markNearestEntries(!explains(esperanto.match) && !explains(german.match)
                                && (esperanto.match == EntrySearch::Match::Nearest
                                    || german.match == EntrySearch::Match::Nearest));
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
        m_window.markNearestEntries(false);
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
        m_window.setClipboardText(m_window.viewText(Language::Esperanto));
    } else if (key == Key::F2) {
        m_window.setClipboardText(m_window.viewText(Language::German));
    } else {
        return false;
    }
    return true;
}

} // namespace lumarko
