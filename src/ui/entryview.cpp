/*
 * Sets up a plain text edit as a wrapping, non-editable view and fills it with text whose first
 * line may be italic; the last text and heading flag are kept to recognise an identical refill.
 */
#include <ui/entryview.h>

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

namespace lumarko {

EntryView::EntryView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Read-only text edits hide the caret unless keyboard selection is allowed.
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUndoRedoEnabled(false);
}

void EntryView::setText(const QString &text, bool withHeading)
{
    if (text == m_text && withHeading == m_withHeading)
        return;
    m_text = text;
    m_withHeading = withHeading;
    setPlainText(text);
    if (withHeading) {
        // A cursor of its own, so that selecting the first block for the format leaves the view's
        // caret and selection alone.
        QTextCursor heading(document()->firstBlock());
        heading.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat italic;
        italic.setFontItalic(true);
        heading.mergeCharFormat(italic);
    }
}

} // namespace lumarko
