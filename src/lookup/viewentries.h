#pragma once

#include <QString>
#include <QStringList>

namespace lumarko {

// What a view shows: as a rule one entry of its list; two where a typed word
// reads two ways (einen: ein, then einen); or, for a word the list does not
// hold but its parts are, a heading that names the parts ("Bahnhofsuhr:
// Bahnhof + s + Uhr") above the parts' entries.
struct ViewEntries
{
    QString heading;
    QStringList entries;

    // One line each, the heading first, as the view shows them.
    QString text() const;
    // All on one line, " | " between, as a printed lookup writes a view.
    QString line() const;

    bool operator==(const ViewEntries &) const = default;
};

} // namespace lumarko
