/*
 * Turns a short Esperanto note into German by looking it up in two fixed tables, one giving labels
 * and the other German wording. esperantoNote tries the whole note in the second table first, then
 * cuts it at its commas and looks up each part in both. It answers in full or not at all: a single
 * unknown part gives no result. withGermanNotes calls it with the text between two brackets,
 * collects the labels and puts the German wording back in the same brackets. The tables are
 * constant after their first use, so calls share no changing state.
 */
#include "esperantonotes.h"

#include <QHash>

namespace lumarko::revo {

namespace {

// Register and region marks, as the labels the lists already use for ReVo's
// style codes where there is one.
const QHash<QString, QString> &labelNotes()
{
    // Several spellings lead to one label, and esperantoNote drops repeats by comparing the German
    // text, so a new spelling must give its label letter for letter as the others do. The keys are
    // matched exactly, capitals and full stops included, which is why ark and ark. both stand
    // here. A key with a comma and a space in it would never be found, because this table is asked
    // only for the parts of a split note.
    static const QHash<QString, QString> notes{
        {QStringLiteral("ark"), QStringLiteral("veraltet")},
        {QStringLiteral("ark."), QStringLiteral("veraltet")},
        {QStringLiteral("arkaika"), QStringLiteral("veraltet")},
        {QStringLiteral("arkaiĝinta"), QStringLiteral("veraltet")},
        {QStringLiteral("eksmoda"), QStringLiteral("veraltet")},
        {QStringLiteral("fak"), QStringLiteral("fachsprachlich")},
        {QStringLiteral("fak."), QStringLiteral("fachsprachlich")},
        {QStringLiteral("faklingve"), QStringLiteral("fachsprachlich")},
        {QStringLiteral("science"), QStringLiteral("fachsprachlich")},
        {QStringLiteral("sci"), QStringLiteral("fachsprachlich")},
        // ReVo's abbreviation of "speciala" (a specialist's word), as in "Kontrakt [spec]".
        {QStringLiteral("spec"), QStringLiteral("fachsprachlich")},
        {QStringLiteral("spec."), QStringLiteral("fachsprachlich")},
        {QStringLiteral("nefaklingve"), QStringLiteral("gemeinsprachlich")},
        {QStringLiteral("poezie"), QStringLiteral("poetisch")},
        {QStringLiteral("poez"), QStringLiteral("poetisch")},
        {QStringLiteral("ev"), QStringLiteral("zu vermeiden")},
        {QStringLiteral("ev."), QStringLiteral("zu vermeiden")},
        {QStringLiteral("evi"), QStringLiteral("zu vermeiden")},
        {QStringLiteral("rar"), QStringLiteral("selten")},
        {QStringLiteral("rara"), QStringLiteral("selten")},
        {QStringLiteral("rare"), QStringLiteral("selten")},
        {QStringLiteral("rare uzata"), QStringLiteral("selten")},
        {QStringLiteral("metaf"), QStringLiteral("übertragen")},
        {QStringLiteral("sudgermane"), QStringLiteral("süddeutsch")},
        {QStringLiteral("sudgermana"), QStringLiteral("süddeutsch")},
        {QStringLiteral("suddgermane"), QStringLiteral("süddeutsch")},
        {QStringLiteral("sudgerm"), QStringLiteral("süddeutsch")},
        {QStringLiteral("sudgerm."), QStringLiteral("süddeutsch")},
        {QStringLiteral("nordgermane"), QStringLiteral("norddeutsch")},
        {QStringLiteral("mezokcidentgermane"), QStringLiteral("westmitteldeutsch")},
        {QStringLiteral("svisgermane"), QStringLiteral("schweizerisch")},
        {QStringLiteral("svisgermana"), QStringLiteral("schweizerisch")},
        {QStringLiteral("svisa"), QStringLiteral("schweizerisch")},
        {QStringLiteral("regione"), QStringLiteral("regional")},
        {QStringLiteral("katolika"), QStringLiteral("katholisch")},
        {QStringLiteral("protestanta"), QStringLiteral("evangelisch")},
        {QStringLiteral("kristana"), QStringLiteral("christlich")},
        {QStringLiteral("biblia"), QStringLiteral("biblisch")},
        {QStringLiteral("ĝentila"), QStringLiteral("höflich")},
        {QStringLiteral("leterstilo"), QStringLiteral("Briefstil")},
    };
    // Returned by reference, as esperantoNote compares an iterator from one call with the end from
    // another, and both must belong to the same hash.
    return notes;
}

// Other notes in Esperanto, in German; an empty value drops a note that only
// names the Esperanto word again.
const QHash<QString, QString> &translatedNotes()
{
    // A key must be written as simplified() leaves a note, with single spaces and none at the
    // ends, or it is never found. It may contain commas, as in "ruĝa, nigra ribo", since the whole
    // note is looked up here before it is split. The values carry no outer brackets, because
    // withGermanNotes sets the source's own pair around them: (homo) becomes (Mensch) and [homo]
    // becomes [Mensch]. A key should not stand in the label table as well: alone it would be read
    // here, within a list as a label.
    static const QHash<QString, QString> notes{
        {QStringLiteral("ajla bulbo"), QString()},
        {QStringLiteral("ajla bulbero"), QString()},
        {QStringLiteral("anatomio"), QStringLiteral("Anatomie")},
        {QStringLiteral("termodinamiko"), QStringLiteral("Thermodynamik")},
        {QStringLiteral("komputilado"), QStringLiteral("Informatik")},
        {QStringLiteral("en arĥitekturo"), QStringLiteral("Architektur")},
        {QStringLiteral("aviadiloj"), QStringLiteral("Flugzeuge")},
        {QStringLiteral("en la parlamento"), QStringLiteral("im Parlament")},
        {QStringLiteral("sur mobiltelefonoj"), QStringLiteral("auf Mobiltelefonen")},
        {QStringLiteral("en sciencaj libroj"), QStringLiteral("in wissenschaftlichen Büchern")},
        {QStringLiteral("francaj bildoj"), QStringLiteral("französisches Blatt")},
        {QStringLiteral("franca bildo"), QStringLiteral("französisches Blatt")},
        {QStringLiteral("germanaj bildoj"), QStringLiteral("deutsches Blatt")},
        {QStringLiteral("germana bildo"), QStringLiteral("deutsches Blatt")},
        {QStringLiteral("vivogenezo"), QStringLiteral("Biologie")},
        {QStringLiteral("homo"), QStringLiteral("Mensch")},
        {QStringLiteral("ĉe homo"), QStringLiteral("beim Menschen")},
        {QStringLiteral("bestoj"), QStringLiteral("Tiere")},
        {QStringLiteral("ĉe bestoj"), QStringLiteral("bei Tieren")},
        {QStringLiteral("besto aŭ planto"), QStringLiteral("Tier oder Pflanze")},
        {QStringLiteral("masklo"), QStringLiteral("Männchen")},
        {QStringLiteral("femalo"), QStringLiteral("Weibchen")},
        {QStringLiteral("larvo"), QStringLiteral("Larve")},
        {QStringLiteral("vira"), QStringLiteral("männlich")},
        {QStringLiteral("ina"), QStringLiteral("weiblich")},
        {QStringLiteral("vira persono; virgenra objekto"), QStringLiteral("männliche Person; Maskulinum")},
        {QStringLiteral("ina persono; ingenra objekto"), QStringLiteral("weibliche Person; Femininum")},
        {QStringLiteral("skand"), QStringLiteral("skandinavisch")},
        {QStringLiteral("germ"), QStringLiteral("germanisch")},
        {QStringLiteral("frankfurtmajne"), QStringLiteral("Frankfurt am Main")},
        {QStringLiteral("horloĝo"), QStringLiteral("Uhr")},
        {QStringLiteral("papero"), QStringLiteral("Papier")},
        {QStringLiteral("karaktero"), QStringLiteral("Charakter")},
        {QStringLiteral("kapon"), QStringLiteral("den Kopf")},
        {QStringLiteral("soldatojn"), QStringLiteral("Soldaten")},
        {QStringLiteral("stirilo"), QStringLiteral("Lenkvorrichtung")},
        {QStringLiteral("flekstubo"), QStringLiteral("biegsames Rohr")},
        {QStringLiteral("libro, principo, ŝnuro"), QStringLiteral("Buch, Prinzip, Schnur")},
        {QStringLiteral("la grandaj specioj"), QStringLiteral("die großen Arten")},
        {QStringLiteral("la pli malgrandaj specioj"), QStringLiteral("die kleineren Arten")},
        {QStringLiteral("laneca"), QStringLiteral("flaumig")},
        {QStringLiteral("glata"), QStringLiteral("glatt")},
        {QStringLiteral("longa"), QStringLiteral("lang")},
        {QStringLiteral("dika"), QStringLiteral("dick")},
        {QStringLiteral("nigra"), QStringLiteral("schwarz")},
        {QStringLiteral("ruĝa"), QStringLiteral("rot")},
        {QStringLiteral("ruĝa, nigra ribo"), QStringLiteral("rote, schwarze Johannisbeere")},
        {QStringLiteral("nordamerika"), QStringLiteral("nordamerikanisch")},
        {QStringLiteral("eŭropa"), QStringLiteral("europäisch")},
        {QStringLiteral("sovaĝa"), QStringLiteral("wild")},
        {QStringLiteral("kuŝanta"), QStringLiteral("liegend")},
        {QStringLiteral("rekta"), QStringLiteral("aufrecht")},
        {QStringLiteral("kun ronda vosto"), QStringLiteral("mit rundem Schwanz")},
        {QStringLiteral("kun plata vosto"), QStringLiteral("mit flachem Schwanz")},
        {QStringLiteral("en kosmo"), QStringLiteral("im Weltraum")},
        {QStringLiteral("kun ripo"), QStringLiteral("mit Rippe")},
        {QStringLiteral("subakve"), QStringLiteral("unter Wasser")},
        {QStringLiteral("deponejo"), QStringLiteral("Abstellraum")},
        {QStringLiteral("riparejo"), QStringLiteral("Reparatur")},
        {QStringLiteral("franca, belga kaj afrika"), QStringLiteral("französisch, belgisch und afrikanisch")},
        {QStringLiteral("nur rilate al aziuloj"), QStringLiteral("nur in Bezug auf Asiaten")},
        {QStringLiteral("inter interlingvistoj"), QStringLiteral("unter Interlinguisten")},
        {QStringLiteral("fakte mikso inter persiko kaj pruno"), QStringLiteral("Kreuzung aus Pfirsich und Pflaume")},
        {QStringLiteral("aliaj plantoj ol Camellia sinensis"), QStringLiteral("andere Pflanzen als Camellia sinensis")},
        {QStringLiteral("ankaŭ aliaj plantoj ol Camellia sinensis"),
         QStringLiteral("auch andere Pflanzen als Camellia sinensis")},
        {QStringLiteral("ISO3720, aliaj plantoj ol Camellia sinensis"),
         QStringLiteral("ISO 3720, andere Pflanzen als Camellia sinensis")},
        {QStringLiteral("ĝenerale"), QStringLiteral("allgemein")},
        {QStringLiteral("ekz-e ĉ teĥnikaj procesoj"), QStringLiteral("z. B. bei technischen Prozessen")},
        {QStringLiteral("alta temp. de la homa korpo"), QStringLiteral("hohe Temperatur des menschlichen Körpers")},
        {QStringLiteral("nemoviga (pasiva) stango"), QStringLiteral("feststehende Stange")},
        {QStringLiteral("moviga stango"), QStringLiteral("bewegliche Stange")},
        {QStringLiteral("Zwei-, Drei-, Vier- ktp."), QStringLiteral("Zwei-, Drei-, Vier- usw.")},
        {QStringLiteral("mll."), QStringLiteral("Abkürzung")},
        {QStringLiteral("pref"), QStringLiteral("Präfix")},
        {QStringLiteral("konj"), QStringLiteral("Konjunktion")},
        {QStringLiteral("gra"), QStringLiteral("Grammatik")},
        {QStringLiteral("proks."), QStringLiteral("ungefähr")},
    };
    return notes;
}

} // namespace

// An empty note splits into one empty part, which neither table holds, so it gives nothing rather
// than an empty meaning. The difference matters to withGermanNotes: without a result the brackets
// stay as written, while a meaning with empty German removes them from the text.
std::optional<NoteMeaning> esperantoNote(const QString &note)
{
    // A line break or double space inside the source's note becomes one space, so a note wrapped
    // after its comma still splits below.
    const QString text = note.simplified();
    // The whole note goes first because some keys hold commas themselves: split, "ruĝa, nigra
    // ribo" would fail at "nigra ribo", which is no key of its own. A dropped note such as "ajla
    // bulbo" also ends here, with a meaning whose two fields are empty.
    if (const auto found = translatedNotes().constFind(text); found != translatedNotes().constEnd())
        return NoteMeaning{{}, *found};
    // "ark, poez" and "ark, termodinamiko": every part must be known.
    NoteMeaning meaning;
    QStringList german;
    // The separator is a comma with a space: "ark,poez" stays one part and finds no entry.
    for (const QString &part : text.split(QStringLiteral(", "))) {
        // "ark, termodinamiko" puts veraltet in the labels and Thermodynamik in german.
        if (const auto label = labelNotes().constFind(part); label != labelNotes().constEnd()) {
            // "fak, spec" gives fachsprachlich once; the labels keep the order of their first
            // mention.
            if (!meaning.labels.contains(*label))
                meaning.labels.append(*label);
        } else if (const auto translated = translatedNotes().constFind(part);
                   translated != translatedNotes().constEnd()) {
            // A part with an empty translation is left out, so that the join below leaves no stray
            // comma.
            if (!translated->isEmpty())
                german.append(*translated);
        } else {
            // What earlier parts added is thrown away with meaning, so the caller keeps the note
            // whole instead of a half-translated one.
            return std::nullopt;
        }
    }
    // "anatomio, homo" gives "Anatomie, Mensch"; with labels alone the list is empty and so is the
    // text.
    meaning.german = german.join(QStringLiteral(", "));
    return meaning;
}

} // namespace lumarko::revo
