# Shared by the scripts: the source folder, package installation, the build.
# shellcheck shell=bash
set -euo pipefail

OMBRIX_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OMBRIX_PRESET=${OMBRIX_PRESET:-default}

ombrix_build_dir() {
    case "$OMBRIX_PRESET" in
        default) echo "$OMBRIX_SOURCE/build" ;;
        *) echo "$OMBRIX_SOURCE/build-$OMBRIX_PRESET" ;;
    esac
}

# Installs the packages of scripts/packages.txt that are missing, through sudo when
# not root. Does nothing, and asks nothing, when all are there.
ombrix_install_packages() {
    local wanted missing=()
    mapfile -t wanted < <(grep -v '^\s*#' "$OMBRIX_SOURCE/scripts/packages.txt" | sed '/^\s*$/d')
    for p in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing ${#missing[@]} packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# Under a sanitizer preset, the options and suppression files of scripts/sanitizers/ for
# everything the build and the tests start: the picture generator runs in the build.
ombrix_sanitizer_environment() {
    local s="$OMBRIX_SOURCE/scripts/sanitizers"
    case "$OMBRIX_PRESET" in
        asan)
            export ASAN_OPTIONS="detect_leaks=1"
            export LSAN_OPTIONS="suppressions=$s/lsan.supp:print_suppressions=0"
            export UBSAN_OPTIONS="suppressions=$s/ubsan.supp:print_stacktrace=1:halt_on_error=1"
            ;;
        tsan)
            # A death test's child is started anew rather than forked from a process
            # with threads, which ThreadSanitizer cannot follow. Such a child ends on
            # purpose while threads run, which is no leak of a thread: a std::thread
            # left unjoined ends the program anyway.
            export GTEST_DEATH_TEST_STYLE=threadsafe
            export TSAN_OPTIONS="suppressions=$s/tsan.supp:halt_on_error=1:second_deadlock_stack=1:report_thread_leaks=0:history_size=7"
            ;;
    esac
}

ombrix_build() {
    ombrix_install_packages
    ombrix_sanitizer_environment
    cmake --preset "$OMBRIX_PRESET" -S "$OMBRIX_SOURCE" >/dev/null
    # -l keeps a busy machine usable: no new job while the load is above the core count.
    # OMBRIX_TARGETS (blank-separated) builds only those targets and what they need.
    local targets=() t
    for t in ${OMBRIX_TARGETS:-}; do targets+=(--target "$t"); done
    cmake --build --preset "$OMBRIX_PRESET" "${targets[@]}" \
        -- -j"${OMBRIX_JOBS:-$(nproc)}" -l"$(nproc)"
}

# Starts Xvfb with openbox on a free display when there is none; sets DISPLAY.
ombrix_ensure_display() {
    if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
        return 0
    fi
    local n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    OMBRIX_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.05
    done
    openbox >/dev/null 2>&1 &
    OMBRIX_WM_PID=$!
    trap 'kill ${OMBRIX_WM_PID:-} ${OMBRIX_XVFB_PID:-} 2>/dev/null || true' EXIT
}
