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

    // Tells that no list holds the text, as a find bar shows a text it cannot
    // find: a warning tint of the palette's base colour and an accessible
    // description that says so.
    void markNearest(bool nearest);
    bool isMarkedNearest() const { return m_nearest; }

signals:
    void entered();

protected:
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void applyTint();

    FocusEntry m_focusEntry;
    bool m_nearest = false;
    bool m_tinting = false;
};

} // namespace lumarko
