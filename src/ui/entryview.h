#pragma once

#include <QPlainTextEdit>

namespace lumarko {

// A read-only view of one dictionary entry: wrapped at its width, without
// scroll bars, with a keyboard caret.
class EntryView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit EntryView(QWidget *parent = nullptr);

    // The text exactly as given: the document would hand back no-break spaces
    // as spaces and line or paragraph separators as line feeds.
    QString text() const { return m_text; }
    // The same text again changes nothing, so scrolling and selection stay.
    // A heading, the first line, is set in italics, so that it is never
    // taken for an entry of the list.
    void setText(const QString &text, bool withHeading = false);

private:
    QString m_text;
    bool m_withHeading = false;
};

} // namespace lumarko
