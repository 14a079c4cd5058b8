#!/usr/bin/env bash
# How many frequent words show their main sense first: every word of
# bench/main-senses.txt looked up in the list of its language (de:
# deutsch.txt, eo: esperanto.txt), a hit when the first translation of its
# entry is one of the main senses written beside it. Reads the files directly,
# as the program finds a headword typed as it stands: the line of that
# headword with letter case ignored, and on it the part of the spelling typed
# ("du ;…; Du: vi"). The first translation is the first item after the
# marks of homographs and senses (I., 1., a)) and without the labels and
# clarifications in brackets around it. Prints the misses with the first
# translation found, then one line per language:
#   main-senses de: 160 of 171
#
# Usage: bench/main-senses.sh [DICTIONARY_FOLDER]
# The folder holds deutsch.txt and esperanto.txt (default: data/ of this
# tree); WORDS overrides the list.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dictionaries=${1:-$root/data}
words=${WORDS:-$root/bench/main-senses.txt}

exec perl -CSDA -Mfeature=fc -e '
use strict;
use warnings;
my ($words, $folder) = @ARGV;
my %file = (de => "deutsch.txt", eo => "esperanto.txt");
my %lines;
for my $language (keys %file) {
    open my $in, "<:encoding(UTF-8)", "$folder/$file{$language}" or die "cannot read $folder/$file{$language}\n";
    while (<$in>) {
        chomp;
        my ($headword, $translation) = split / ;/, $_, 2;
        (my $key = fc $headword) =~ s/ß/ss/g;
        $lines{$language}{$key} = [$headword, $translation];
    }
}
# The first translation of an entry: marks, labels and clarifications off.
sub first_translation {
    my ($text) = @_;
    $text =~ s/^(?:[IVXLC]+\. |\d+\. |[a-zA-Z]\) )+//;
    1 while $text =~ s/^[(\[][^)\]]*[)\]] //;
    # Up to the first comma, semicolon or mark outside brackets.
    my $depth = 0;
    for my $i (0 .. length($text) - 1) {
        my $rest = substr($text, $i);
        $depth++ if $rest =~ /^[(\[]/;
        $depth-- if $rest =~ /^[)\]]/;
        if ($depth == 0 && $rest =~ /^(?:, |; | \d+\. | [IVXLC]+\. | [a-z]\) )/) {
            $text = substr($text, 0, $i);
            last;
        }
    }
    $text =~ s/(?: [(\[][^)\]]*[)\]])+$//;
    return $text;
}
my (%hits, %totals);
open my $list, "<:encoding(UTF-8)", $words or die "cannot read $words\n";
while (<$list>) {
    next if /^\s*(?:#|$)/;
    chomp;
    my ($language, $word, $senses) = /^(\S+) (\S+) (.+)$/ or die "malformed line: $_\n";
    $totals{$language}++;
    (my $key = fc $word) =~ s/ß/ss/g;
    my $line = $lines{$language}{$key};
    my $first = "(no entry)";
    if ($line) {
        my ($headword, $translation) = @$line;
        # The part of the spelling typed, where the line holds another first.
        if ($headword ne $word && $translation =~ /; \Q$word\E: (.*)$/) {
            $translation = $1;
        }
        $first = first_translation($translation);
    }
    if (grep { fc($_) eq fc($first) } split /\|/, $senses) {
        $hits{$language}++;
    } else {
        print "miss $language $word: $first (expected $senses)\n";
    }
}
for my $language (sort keys %totals) {
    printf "main-senses %s: %d of %d\n", $language, $hits{$language} // 0, $totals{$language};
}
' "$words" "$dictionaries"
