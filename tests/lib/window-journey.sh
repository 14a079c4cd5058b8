# Sourced after whole-program.sh (and wine.sh for the Windows build) by the
# window tests of Linux and Windows: the way through the window that both
# take, on the lists of the end-to-end fixtures, each step checked by what the
# views and the search box then show. Every function leaves the program
# running; the program's folder is in $folder.

# Starts the program with both lists and drives its window: the first
# entries, a German word typed, Page Down, Ctrl+Home, Escape and an Esperanto
# word typed. Leaves the window focused, in $window.
journey_with_both_lists() {
    step "run with both dictionaries"
    folder=$(make_folder both deutsch.txt esperanto.txt)
    start_program_from "$folder"
    window=$(find_window 'Deutsch-Esperanto' "the main window")
    local shown
    shown=$(xdotool getwindowname "$window")
    [[ $shown == "$caption" ]] || fail "the window is titled '$shown', expected '$caption'"
    focus "$window"
    expect_views "first entries" 'akvo = Wasser' 'Apfel = pomo'

    xdotool type --delay 50 haus
    expect_search_text haus
    # Every shorter prefix finds Hauch in the German list, so Haus shows only once
    # the search for the whole word has run: no search is left to undo the next key.
    expect_views "search for haus" 'katalogo = Katalog' 'Haus = domo, *tier dombesto'
    xdotool key Next
    expect_views "Page Down" 'kato = Katze' 'Katze = kato'
    xdotool key ctrl+Home
    expect_views "Ctrl+Home" 'akvo = Wasser' 'Apfel = pomo'

    xdotool key Escape
    expect_search_text ''
    expect_views "Escape" 'akvo = Wasser' 'Apfel = pomo'
    # The emptied box's own delayed search, if still pending, merges with the typing below.
    xdotool type --delay 50 domo
    expect_search_text domo
    expect_views "search for domo" 'domo = Haus, *ego Palast' 'Fuß = piedo'
}

# Starts the program without deutsch.txt: its error dialog comes before the
# window. Leaves the dialog focused, in $dialog.
start_without_german_list() {
    step "run without deutsch.txt"
    folder=$(make_folder esperanto-only esperanto.txt)
    start_program_from "$folder"
    dialog=$(find_window "$dialog_title" "the error dialog for the missing deutsch.txt")
    focus "$dialog"
}

# Answers the error dialog with Return: the window opens with the Esperanto
# list alone, the lower view empty. Leaves the window focused, in $window.
answer_error_dialog() {
    xdotool key Return
    poll window_gone "$dialog_title" || fail "Return did not close the error dialog"
    window=$(find_window 'Deutsch-Esperanto' "the main window after the error dialog")
    focus "$window"
    expect_views "first entries without deutsch.txt" 'akvo = Wasser' ''
}
