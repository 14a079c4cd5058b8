#include <ui/entryview.h>

#include <QFocusEvent>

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

void EntryView::focusInEvent(QFocusEvent *event)
{
    const bool entering = focusEntry_.focusIn(event->reason());
    QPlainTextEdit::focusInEvent(event);
    if (entering)
        emit entered();
}

void EntryView::focusOutEvent(QFocusEvent *event)
{
    focusEntry_.focusOut(event->reason());
    QPlainTextEdit::focusOutEvent(event);
}

void EntryView::mousePressEvent(QMouseEvent *event)
{
    QPlainTextEdit::mousePressEvent(event);
    if (focusEntry_.takeMouseEntry())
        emit entered();
}

} // namespace lumarko
