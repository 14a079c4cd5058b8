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
    void setText(const QString &text);

private:
    QString m_text;
};

} // namespace lumarko
