#pragma once

#include <ui/focusentry.h>

#include <QLineEdit>

namespace lumarko {

// The search box: a line edit that reports when the focus enters it, after the
// toolkit's own handling (select all on Tab, caret at the click on a mouse press),
// so that a handler of the signal has the last word on caret and selection.
class SearchBox : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // As tall as a line of its text and the frame: Qt keeps a line edit at
    // least as tall as a small icon, which this box never shows.
    QSize sizeHint() const override;

signals:
    void entered();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    FocusEntry m_focusEntry;
};

} // namespace lumarko
