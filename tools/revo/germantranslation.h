#pragma once

#include "article.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lumarko::revo {

// A run of the mixed content of a <trd>: text, a clarification (<klr>) or
// the word that files the translation in an index (<ind>).
struct TextPart
{
    enum class Kind { Plain, Clarification, Index };

    Kind kind = Kind::Plain;
    QString text;
};

// What one German <trd> gives: its translations, or why none, and what in
// its text looks wrong (without article and line).
struct GermanTranslations
{
    QList<Translation> translations;
    QString skipReason;
    QList<SuspectText> suspects;
};

// Reads a German translation from its parts. A clarification that completes
// a word is joined to it ("Bart(haare)" gives Barthaare, "-er" keeps its
// hyphen); one with alternatives ("Dreh-(körper, fläche)") gives a
// translation for each. A translation with <ind> is filed under the marked
// word, with the rest of the expression as its clarification ("sich
// <ind>freuen</ind>" under freuen, as "(sich)"); a compound keeps its own
// headword as well. Notes that ReVo writes in Esperanto become German labels
// or German notes.
GermanTranslations readGermanTranslation(QList<TextPart> parts);

} // namespace lumarko::revo
