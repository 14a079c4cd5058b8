#pragma once

#include <lookup/browsestate.h>
#include <lookup/dictionaryfolder.h>
#include <lookup/windowcontrols.h>

#include <QString>

#include <array>
#include <filesystem>
#include <iosfwd>
#include <memory>

namespace lumarko {

class Collation;

// The window's lookup without a window: both lists loaded as the window loads
// them, the same search, and the two views' texts printed one per line.
class ConsoleLookup : private WindowControls
{
public:
    // dataFolder holds the dictionary files (see DictionaryFolder).
    ConsoleLookup(std::filesystem::path dataFolder, std::shared_ptr<const Collation> collation);

    // Prints the upper and then the lower view for text, each ending in a line
    // break. A list that fails to load reports its error on err and prints an
    // empty line in its place. Returns the exit code: 0, or 1 after an error.
    int print(const QString &text, std::ostream &out, std::ostream &err);

private:
    QString searchText() const override;
    void setSearchText(const QString &text) override;
    void focusSearchBox() override {}
    QString viewText(View view) const override;
    void setViewText(View view, const QString &text) override;
    bool viewHasFocus(View) const override { return false; }
    void setCaretPosition(View, int) override {}
    void setSelectionLength(View, int) override {}
    // No clipboard: no key command runs here.
    void setClipboardText(const QString &) override {}
    bool clipboardHasText() const override { return false; }
    QString clipboardText() const override { return {}; }

    DictionaryFolder m_dictionaries;
    BrowseState m_browseState;
    QString m_searchText;
    std::array<QString, 2> m_viewTexts;
};

} // namespace lumarko
