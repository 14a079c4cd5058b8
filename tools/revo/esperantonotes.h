#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lumarko::revo {

// What a note that ReVo writes in Esperanto inside German text ("[ark]",
// "(homo)") says to a German reader: register or region labels that stand
// before the translation, and a German note in its place (empty: none).
struct NoteMeaning
{
    QStringList labels;
    QString german;
};

// The meaning of a note, given its text without the brackets; nothing when
// the note is not one of the Esperanto notes ReVo uses in German text, which
// then stays as written.
std::optional<NoteMeaning> esperantoNote(const QString &note);

} // namespace lumarko::revo
