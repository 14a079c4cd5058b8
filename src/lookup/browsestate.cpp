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

BrowseState::Command BrowseState::commandFor(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The table's rows in their order: with Ctrl held, Page Down and Page Up
    // move five entries and never also one.
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    switch (key) {
    case Qt::Key_PageDown:
        return ctrl ? Command::FiveOn : Command::NextEntry;
    case Qt::Key_PageUp:
        return ctrl ? Command::FiveBack : Command::PreviousEntry;
    case Qt::Key_Home:
        return ctrl ? Command::First : Command::None;
    case Qt::Key_End:
        return ctrl ? Command::Last : Command::None;
    case Qt::Key_Escape:
        return Command::Clear;
    case Qt::Key_C:
        return ctrl ? Command::CopySearch : Command::None;
    case Qt::Key_X:
        return ctrl ? Command::CutSearch : Command::None;
    case Qt::Key_V:
        return ctrl ? Command::PasteSearch : Command::None;
    case Qt::Key_F1:
        return Command::CopyUpper;
    case Qt::Key_F2:
        return Command::CopyLower;
    default:
        return Command::None;
    }
}

bool BrowseState::hasCommand(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return commandFor(key, modifiers) != Command::None;
}

bool BrowseState::handleKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    switch (commandFor(key, modifiers)) {
    case Command::None:
        return false;
    case Command::FiveOn:
        moveBoth([](std::int32_t pos, std::int32_t count) { return pos < count - 6 ? pos + 5 : count - 1; });
        break;
    case Command::FiveBack:
        moveBoth([](std::int32_t pos, std::int32_t) { return pos > 5 ? pos - 5 : 0; });
        break;
    case Command::NextEntry:
        moveBoth([](std::int32_t pos, std::int32_t count) { return pos < count - 1 ? pos + 1 : pos; });
        break;
    case Command::PreviousEntry:
        moveBoth([](std::int32_t pos, std::int32_t) { return pos > 0 ? pos - 1 : pos; });
        break;
    case Command::First:
        moveBoth([](std::int32_t, std::int32_t) { return 0; });
        break;
    case Command::Last:
        moveBoth([](std::int32_t, std::int32_t count) { return count - 1; });
        break;
    case Command::Clear:
        // Line 0 shows at once; when the box held text, its change event also
        // reruns the delayed search, which lands there again.
        m_window.focusSearchBox();
        m_window.setSearchText(QString());
        m_window.markNearestEntries(false);
        moveBoth([](std::int32_t, std::int32_t) { return 0; });
        break;
    case Command::CopySearch:
        m_window.setClipboardText(m_window.searchText());
        break;
    case Command::CutSearch:
        m_window.setClipboardText(m_window.searchText());
        m_window.setSearchText(QString());
        break;
    case Command::PasteSearch:
        // Pasting looks the word up: the box takes the clipboard's first line
        // and its change event runs the delayed search. Never pasted into a view.
        if (m_window.clipboardHasText())
            m_window.setSearchText(firstLine(m_window.clipboardText()));
        break;
    case Command::CopyUpper:
        m_window.setClipboardText(m_window.viewText(Language::Esperanto));
        break;
    case Command::CopyLower:
        m_window.setClipboardText(m_window.viewText(Language::German));
        break;
    }
    return true;
}

} // namespace lumarko
