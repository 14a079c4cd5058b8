#pragma once

#include <lookup/keys.h>
#include <lookup/listcursor.h>

#include <dictionary/inflection/baseformsearch.h>
#include <dictionary/wordlist.h>

#include <filesystem>
#include <memory>
#include <utility>

namespace lumarko {

class Collation;
class WindowControls;

// What the user is looking at: one cursor into each word list, moved together
// by the search and the key commands, and the refresh of both views from them.
class Browser
{
public:
    explicit Browser(WindowControls &window);
    Browser(WindowControls &window, std::shared_ptr<const Collation> collation);

    // Each loads, orders and counts one list. On failure the list stays empty
    // and the error propagates; an empty list then shows an empty view and
    // every command leaves its cursor at 0.
    void loadGermanList(const std::filesystem::path &path);
    void loadEsperantoList(const std::filesystem::path &path);
    // The same for lists loaded and ordered elsewhere (see ListLoader); a
    // list that is not ordered yet is ordered here.
    void setGermanList(WordList list);
    void setEsperantoList(WordList list);

    // Inflected words find their base forms' entries through it; a browser
    // starts with the rules alone, without a Hunspell dictionary.
    void setBaseFormSearch(std::unique_ptr<BaseFormSearch> baseForms) { m_baseForms = std::move(baseForms); }
    // Begins reading what the step needs on a worker thread (see BaseFormSearch).
    void prepareBaseForms() { m_baseForms->startLoading(); }

    // Refreshes both views from the cursors.
    void showEntries();
    // Places both cursors from the search text and shows their entries.
    void search();
    // Carries out the command for a key press; true when it consumed the key,
    // which the focused control must then never see.
    bool handleKey(Key key, Modifiers modifiers);

    const ListCursor &german() const { return m_german; }
    const ListCursor &esperanto() const { return m_esperanto; }

private:
    void moveBoth(ListCursor::Rule rule);

    WindowControls &m_window;
    ListCursor m_german;
    ListCursor m_esperanto;
    std::unique_ptr<BaseFormSearch> m_baseForms = std::make_unique<BaseFormSearch>();
};

} // namespace lumarko
