#pragma once

#include <lookup/windowcontrols.h>

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace lumarko {

// Stands in for the main window: holds the texts, the focus and the clipboard,
// and logs every call that changes a view so tests can check refresh order.
class FakeWindow : public WindowControls
{
public:
    enum class Focus { SearchBox, EsperantoView, GermanView };

    QString searchText() const override { return search; }

    // Follows the window's rule: a different text raises one change event,
    // the same text none.
    void setSearchText(const QString &text) override
    {
        if (text == search)
            return;
        search = text;
        ++changeEvents;
    }

    void focusSearchBox() override
    {
        focus = Focus::SearchBox;
        ++searchBoxFocusCalls;
    }

    QString viewText(Language view) const override { return views[index(view)]; }

    void setViewEntries(Language view, const ViewEntries &entries) override
    {
        log << QStringLiteral("text %1").arg(name(view));
        if (failingViewText == entries.text())
            throw std::runtime_error("the view refused its text");
        views[index(view)] = entries.text();
        headings[index(view)] = entries.heading;
    }

    void markNearestEntries(bool nearest) override { nearestMarked = nearest; }

    bool viewHasFocus(Language view) const override
    {
        return focus == (view == Language::Esperanto ? Focus::EsperantoView : Focus::GermanView);
    }

    void setCaretPosition(Language view, int position) override
    {
        log << QStringLiteral("caret %1 %2").arg(name(view)).arg(position);
    }

    void setSelectionLength(Language view, int length) override
    {
        log << QStringLiteral("selection %1 %2").arg(name(view)).arg(length);
    }

    void setClipboardText(const QString &text) override { clipboard = text; }
    bool clipboardHasText() const override { return clipboard.has_value(); }
    QString clipboardText() const override { return clipboard.value_or(QString()); }

    QString upper() const { return views[index(Language::Esperanto)]; }
    QString lower() const { return views[index(Language::German)]; }

    QString search;
    int changeEvents = 0;
    Focus focus = Focus::SearchBox;
    int searchBoxFocusCalls = 0;
    QString views[2];
    QString headings[2];
    bool nearestMarked = false;
    QStringList log;
    std::optional<QString> clipboard;
    // A text that setViewEntries refuses with an error, as a failing view would.
    std::optional<QString> failingViewText;

private:
    static int index(Language view) { return view == Language::Esperanto ? 0 : 1; }
    static QString name(Language view)
    {
        return view == Language::Esperanto ? QStringLiteral("esperanto") : QStringLiteral("german");
    }
};

} // namespace lumarko
