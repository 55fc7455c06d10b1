# Sourced by the project's scripts: configuring the main build tree, and the
# private X session helpers of xvfb.sh.

# configure_build [build folder] [cmake options...]: configures the main tree
# with Ninja (build/ and RelWithDebInfo unless told otherwise), quietly.
configure_build() {
    local build=${1:-build}
    [ $# -eq 0 ] || shift
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# shellcheck source=scripts/xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
