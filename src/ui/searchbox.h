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
};

} // namespace lumarko
