#pragma once

#include <QLineEdit>

namespace lumarko {

// The search box: a line edit as tall as its text.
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

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTint();

    bool m_nearest = false;
    bool m_tinting = false;
};

} // namespace lumarko
