#pragma once

#include <lookup/dictionaryfolder.h>
#include <lookup/keys.h>
#include <lookup/listcursor.h>

#include <dictionary/inflection/baseformsearch.h>
#include <dictionary/wordlist.h>

#include <memory>
#include <utility>

namespace lumarko {

class Collation;
class WindowControls;

// What the user is looking at in the two word lists: one cursor into each,
// moved together by the search and the key commands, and the refresh of both
// views from them.
class BrowseState
{
public:
    explicit BrowseState(WindowControls &window);
    BrowseState(WindowControls &window, std::shared_ptr<const Collation> collation);

    // Takes a list loaded elsewhere (see DictionaryFolder) with its cursor on
    // line 0; a list that is not ordered yet is ordered here. A list never
    // given stays empty: an empty view, and every command leaves its cursor at 0.
    void setList(Language language, WordList list);

    // Inflected words find their base forms' entries through it; a browse
    // state starts with the rules alone, without a Hunspell dictionary.
    void setBaseFormSearch(std::unique_ptr<BaseFormSearch> baseForms) { m_baseForms = std::move(baseForms); }
    // Begins reading what the step needs on a worker thread (see BaseFormSearch).
    void prepareBaseForms() { m_baseForms->startLoading(); }

    // Refreshes both views from the cursors.
    void showEntries();
    // The first refresh after loading. Should it fail, both views are emptied,
    // so that neither keeps the text it had before the lists, and the error
    // propagates.
    void showFirstEntries();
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
