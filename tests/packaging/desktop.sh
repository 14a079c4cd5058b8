# Kept for scripts that still source it: the whole-program helpers
# (fail, step, need, skip, start_xvfb, start_program, find_window,
# expect_views, expect_exit_zero, cleanup_pids, app_pid, $work, $caption).
source "$(dirname "${BASH_SOURCE[0]}")/../lib/whole-program.sh"
