#!/usr/bin/env bash
# Time of a console start, the counterpart of bench/startup.sh: lumarko
# --print WORD, --help and --version, with the shipped dictionary of data/
# beside the program, and lumarko-bareconsole (a Qt console program that makes
# its application object and prints one line: the toolkit alone). Runs
# alternate between the four, each round in another order, their output to
# /dev/null. The program is measured as installed (cmake --install into a
# temporary folder). Prints the median time of each and, as the last line,
# the medians of each command's time divided by the bare program's in the
# same round:
#   ratio_print_to_bare=N.NN ratio_help_to_bare=N.NN ratio_version_to_bare=N.NN
#
# Environment: LUMARKO_BUILD_DIR (default build/release, built with the release
# preset), LUMARKO_PROGRAM (default: the build's, installed; a program given
# here is copied with the lumarko-window.so beside it, if there is one),
# RUNS (default 41), LUMARKO_WORD (default Hund), LUMARKO_LOCALE (default
# de_DE.UTF-8 when installed, else C.UTF-8).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${LUMARKO_BUILD_DIR:-$root/build/release}
program=${LUMARKO_PROGRAM:-$build/bin/lumarko}
bareconsole=$build/bin/lumarko-bareconsole
runs=${RUNS:-41}
word=${LUMARKO_WORD:-Hund}

say() { echo "console-startup: $*" >&2; }

source "$root/bench/lib/common.sh"

build_missing() {
    local targets=()
    [[ -x $bareconsole ]] || targets+=(lumarko-bareconsole)
    [[ -n ${LUMARKO_PROGRAM:-} || -x $program ]] || targets+=(lumarko)
    ((${#targets[@]} == 0)) || build_targets "${targets[@]}"
}

command -v perl >/dev/null || { say "perl is missing: run scripts/install-deps.sh"; exit 1; }
build_missing
if [[ ! -x $program ]]; then
    say "no program at $program"
    exit 1
fi

program_locale=$(program_locale)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The program's files as installed, as in bench/startup.sh.
install_program "$work"
mkdir -p "$work/shipped" "$work/bare"
copy_program "$work/shipped"
cp "$root/data/deutsch.txt" "$root/data/esperanto.txt" "$work/shipped/"
cp "$bareconsole" "$work/bare/"
say "locale $program_locale, $runs rounds, --print $word"

# Perl times each start from fork to exit: a shell would add a process of
# its own to every measurement.
LC_ALL=$program_locale perl - "$runs" \
    bare "$work/bare/lumarko-bareconsole" \
    print "$work/shipped/lumarko --print $word" \
    help "$work/shipped/lumarko --help" \
    version "$work/shipped/lumarko --version" <<'PERL'
use strict;
use warnings;
use POSIX ();
use Time::HiRes ();

my $runs = shift @ARGV;
my (@names, %commands, %times);
while (@ARGV) {
    my ($name, $command) = splice @ARGV, 0, 2;
    push @names, $name;
    $commands{$name} = [split / /, $command];
}

sub run_once {
    my ($name) = @_;
    my $start = Time::HiRes::time();
    my $pid = fork() // die "fork: $!";
    if ($pid == 0) {
        open STDIN, '<', '/dev/null';
        open STDOUT, '>', '/dev/null';
        open STDERR, '>', '/dev/null';
        exec { $commands{$name}[0] } @{ $commands{$name} } or POSIX::_exit(127);
    }
    waitpid($pid, 0);
    my $elapsed = (Time::HiRes::time() - $start) * 1000;
    die "console-startup: '@{ $commands{$name} }' ended with status $?\n" if $? != 0;
    return $elapsed;
}

sub median {
    my @sorted = sort { $a <=> $b } @_;
    my $n = @sorted;
    return $n % 2 ? $sorted[($n - 1) / 2] : ($sorted[$n / 2 - 1] + $sorted[$n / 2]) / 2;
}

# Untimed first: the page cache.
for my $round (1 .. 3) {
    run_once($_) for @names;
}
for my $round (0 .. $runs - 1) {
    # The starting command rotates, so none always follows the same one.
    for my $i (0 .. $#names) {
        my $name = $names[($round + $i) % @names];
        push @{ $times{$name} }, run_once($name);
    }
}
my %labels = (bare => 'bare Qt console', print => "--print", help => '--help', version => '--version');
printf "%s median: %.1f ms\n", $labels{$_}, median(@{ $times{$_} }) for @names;
my @ratios;
for my $name (grep { $_ ne 'bare' } @names) {
    my @paired = map { $times{$name}[$_] / $times{bare}[$_] } 0 .. $runs - 1;
    push @ratios, sprintf "ratio_%s_to_bare=%.2f", $name, median(@paired);
}
print join(' ', @ratios), "\n";
PERL
