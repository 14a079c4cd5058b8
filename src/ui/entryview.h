#pragma once

#include <ui/focusentry.h>

#include <QPlainTextEdit>

namespace lumarko {

// A read-only view of one dictionary entry: wrapped at its width, without
// scroll bars, with a keyboard caret. Like the search box it reports when the
// focus enters it, after the toolkit has placed the caret.
class EntryView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit EntryView(QWidget *parent = nullptr);

    // The text exactly as given: the document would hand back no-break spaces
    // as spaces and line or paragraph separators as line feeds.
    QString text() const { return m_text; }
    // The same text again changes nothing, so scrolling and selection stay.
    void setText(const QString &text);

signals:
    void entered();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    FocusEntry m_focusEntry;
    QString m_text;
};

} // namespace lumarko
