#!/usr/bin/env bash
# Time from launch until the window is shown, for the same program in four
# program folders and for bare Qt windows: the 10-line dictionaries, the
# shipped dictionary of data/, a generated 100k-line pair, a generated 1M-line
# pair, lumarko-barewindow (a line edit above two plain-text views, the
# controls of the program's window, shown as the program shows its own: the
# toolkit alone) and lumarko-barewindow --empty (a window with nothing in it).
# Runs alternate between the folders, in an X server and on a session bus of
# the script's own (the program claims its name on the bus before it loads,
# as on a desktop). The program is measured as installed (cmake --install into
# a temporary folder). With each window shown, the process's peak resident
# memory (VmHWM) is read too. Prints the medians of both and, as the last two
# lines, what the lists add to the 10-line pair and the ratios of the shipped
# dictionary's start to the 10-line lists' and to the bare windows' (medians
# of the differences and ratios within each round of runs):
#   added_ms_shipped=NN added_ms_100k=NN added_ms_1M=NNN
#   ratio_shipped_to_10lines=N.NN ratio_shipped_to_bare=N.NN ratio_10lines_to_bare=N.NN ratio_shipped_to_empty=N.NN
#
# Environment: LUMARKO_BUILD_DIR (default build/release, built with the release
# preset), LUMARKO_PROGRAM (default: the build's, installed; a program given
# here is copied with the lumarko-window.so beside it, if there is one),
# RUNS (default 11), LUMARKO_LOCALE (default de_DE.UTF-8 when installed, else
# C.UTF-8).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${LUMARKO_BUILD_DIR:-$root/build/release}
program=${LUMARKO_PROGRAM:-$build/bin/lumarko}
gendict=$build/bin/lumarko-gendict
barewindow=$build/bin/lumarko-barewindow
runs=${RUNS:-11}
timeout_s=60
bus_name=org.lumarko.Lumarko

say() { echo "startup: $*" >&2; }

# A session bus of the script's own, which ends with it.
if [[ -z ${LUMARKO_STARTUP_BUS:-} ]]; then
    if ! command -v dbus-run-session >/dev/null; then
        say "dbus-run-session is missing: run scripts/install-deps.sh"
        exit 1
    fi
    LUMARKO_STARTUP_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

source "$root/bench/lib/common.sh"

build_missing() {
    local targets=()
    [[ -x $gendict ]] || targets+=(lumarko-gendict)
    [[ -x $barewindow ]] || targets+=(lumarko-barewindow)
    [[ -n ${LUMARKO_PROGRAM:-} || -x $program ]] || targets+=(lumarko)
    ((${#targets[@]} == 0)) || build_targets "${targets[@]}"
}

for tool in Xvfb xdotool dbus-send; do
    if ! command -v "$tool" >/dev/null; then
        say "$tool is missing: run scripts/install-deps.sh"
        exit 1
    fi
done
build_missing
if [[ ! -x $program ]]; then
    say "no program at $program"
    exit 1
fi

program_locale=$(program_locale)

work=$(mktemp -d)
xvfb_pid=''
program_pid=''
cleanup() {
    if [[ -n $program_pid ]]; then
        kill "$program_pid" 2>/dev/null || true
    fi
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
    fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The program's files as installed: the executable and, where the window is a
# module of its own, lumarko-window.so beside it.
install_program "$work"

# Xvfb picks a free display itself and reports it once it accepts clients, so
# parallel runs (other developers' tests) never race for the same number.
# No reset when the last client leaves, as on a desktop: every launch finds
# the server ready.
Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for ((wait_ms = 0; wait_ms < 10000; wait_ms += 10)); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { say "Xvfb failed: $(cat "$work/xvfb.log")"; exit 1; }
    sleep 0.01
done
display=:$(tr -dc 0-9 <"$work/display")
[[ $display != : ]] || { say "Xvfb did not start"; exit 1; }
export DISPLAY=$display
say "X server on $display, locale $program_locale"

folders=(small shipped 100k 1M bare empty)
declare -A line_counts=([small]=10 [100k]=100000 [1M]=1000000)
declare -A arguments=([empty]=--empty)
for folder in "${folders[@]}"; do
    mkdir -p "$work/$folder"
    case $folder in
    bare | empty)
        cp "$barewindow" "$work/$folder/lumarko"
        ;;
    shipped)
        copy_program "$work/$folder"
        cp "$root/data/deutsch.txt" "$root/data/esperanto.txt" "$work/$folder/"
        ;;
    *)
        copy_program "$work/$folder"
        "$gendict" --lines "${line_counts[$folder]}" --seed 11 --direction de >"$work/$folder/deutsch.txt"
        "$gendict" --lines "${line_counts[$folder]}" --seed 12 --direction eo >"$work/$folder/esperanto.txt"
        ;;
    esac
done

# A pipe nobody writes to: reading it with a time-out is a sleep without
# starting a process, which would compete with the program for the CPU.
exec {idle_fd}<> <(:)
nap() { read -r -t "$1" -u "$idle_fd" _ || true; }

# Launches the program of a folder and sets elapsed_ms to the time until one
# of its windows is mapped, and peak_mb to its peak resident memory then. A launch that could not reach the X server (seen
# now and then while the machine is busy) is repeated, up to three times.
measure() {
    local attempt
    for ((attempt = 1; attempt <= 3; ++attempt)); do
        launch "$1" && return
        if ! grep -q 'could not connect to display' "$work/program.log"; then
            say "the program in $1 ended (status $launch_status) before it showed a window; its output:"
            cat "$work/program.log" >&2
            exit 1
        fi
        say "the program in $1 could not connect to $display; launching it again"
    done
    say "the program in $1 failed to connect to $display three times"
    exit 1
}

# One launch for measure(); fails when the program ends without a window.
launch() {
    local dir=$work/$1 start end deadline=$((SECONDS + timeout_s))
    # A window ended by the run before may still own the name for a moment;
    # a start that found it would first try to hand over.
    until [[ $(bus_name_has_owner) == false ]]; do
        if ((SECONDS > deadline)); then
            say "$bus_name still has an owner after $timeout_s s"
            exit 1
        fi
        nap 0.01
    done
    start=$(date +%s%N)
    # shellcheck disable=SC2086 # no argument at all for most folders
    LC_ALL=$program_locale "$dir/lumarko" ${arguments[$1]:-} >"$work/program.log" 2>&1 &
    program_pid=$!
    until xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1; do
        if ! kill -0 "$program_pid" 2>/dev/null; then
            wait "$program_pid" && launch_status=0 || launch_status=$?
            program_pid=''
            return 1
        fi
        if ((SECONDS > deadline)); then
            say "no window from the program in $1 after $timeout_s s"
            exit 1
        fi
        nap 0.005
    done
    end=$(date +%s%N)
    peak_mb=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$program_pid/status" 2>/dev/null || true)
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=''
    elapsed_ms=$(LC_ALL=C awk -v n=$((end - start)) 'BEGIN { printf "%.1f", n / 1e6 }')
}

bus_name_has_owner() {
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$bus_name" | awk '{ print $2 }'
}

median() {
    printf '%s\n' "$@" | LC_ALL=C sort -g |
        LC_ALL=C awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One untimed launch each: the first start of a binary pays for the page
# cache and the font cache.
for folder in "${folders[@]}"; do
    measure "$folder"
done

declare -A times=() peaks=()
for ((run = 0; run < runs; ++run)); do
    # The starting folder rotates, so none always follows the same one.
    line="run $((run + 1)):"
    for ((i = 0; i < ${#folders[@]}; ++i)); do
        folder=${folders[(run + i) % ${#folders[@]}]}
        measure "$folder"
        times[$folder]+=" $elapsed_ms"
        peaks[$folder]+=" ${peak_mb:-0}"
        line+=" $folder $elapsed_ms ms"
    done
    say "$line"
done

declare -A labels=([small]="10 lines" [shipped]="shipped dictionary" [100k]="100k lines" [1M]="1M lines"
    [bare]="bare Qt window" [empty]="empty Qt window")
for folder in "${folders[@]}"; do
    echo "${labels[$folder]} median: $(median ${times[$folder]}) ms, peak memory $(median ${peaks[$folder]}) MB"
done

# The median over the rounds of a figure that compares two folders' runs of
# the same round: awk's expression of a and b, such as "a - b" or "a / b".
paired() {
    local -a a b values=()
    read -ra a <<<"${times[$1]}"
    read -ra b <<<"${times[$2]}"
    for ((i = 0; i < ${#a[@]}; ++i)); do
        values+=("$(LC_ALL=C awk -v a="${a[i]}" -v b="${b[i]}" "BEGIN { printf \"%.4f\", $3 }")")
    done
    median "${values[@]}"
}
LC_ALL=C awk -v d="$(paired shipped small 'a - b')" -v m="$(paired 100k small 'a - b')" -v l="$(paired 1M small 'a - b')" \
    'BEGIN { printf "added_ms_shipped=%.0f added_ms_100k=%.0f added_ms_1M=%.0f\n", d, m, l }'
LC_ALL=C awk -v s="$(paired shipped small 'a / b')" -v d="$(paired shipped bare 'a / b')" \
    -v b="$(paired small bare 'a / b')" -v e="$(paired shipped empty 'a / b')" \
    'BEGIN { printf "ratio_shipped_to_10lines=%.2f ratio_shipped_to_bare=%.2f ratio_10lines_to_bare=%.2f ratio_shipped_to_empty=%.2f\n", s, d, b, e }'
