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

    QString viewText(View view) const override { return views[index(view)]; }

    void setViewText(View view, const QString &text) override
    {
        log << QStringLiteral("text %1").arg(name(view));
        if (failingViewText == text)
            throw std::runtime_error("the view refused its text");
        views[index(view)] = text;
    }

    bool viewHasFocus(View view) const override
    {
        return focus == (view == View::Esperanto ? Focus::EsperantoView : Focus::GermanView);
    }

    void setCaretPosition(View view, int position) override
    {
        log << QStringLiteral("caret %1 %2").arg(name(view)).arg(position);
    }

    void setSelectionLength(View view, int length) override
    {
        log << QStringLiteral("selection %1 %2").arg(name(view)).arg(length);
    }

    void setClipboardText(const QString &text) override { clipboard = text; }
    bool clipboardHasText() const override { return clipboard.has_value(); }
    QString clipboardText() const override { return clipboard.value_or(QString()); }

    QString upper() const { return views[index(View::Esperanto)]; }
    QString lower() const { return views[index(View::German)]; }

    QString search;
    int changeEvents = 0;
    Focus focus = Focus::SearchBox;
    int searchBoxFocusCalls = 0;
    QString views[2];
    QStringList log;
    std::optional<QString> clipboard;
    // A text that setViewText refuses with an error, as a failing view would.
    std::optional<QString> failingViewText;

private:
    static int index(View view) { return view == View::Esperanto ? 0 : 1; }
    static QString name(View view)
    {
        return view == View::Esperanto ? QStringLiteral("esperanto") : QStringLiteral("german");
    }
};

} // namespace lumarko
