#!/usr/bin/env bash
# Each deliverable given runs its FFTs on Debian's FFTW: it calls FFTW's single-precision
# functions itself and depends on the runtime library (libfftw3f.so.3), which the loader finds.
# The unversioned libfftw3f.so, which only the -dev package installs, must play no part.
set -euo pipefail
status=0
# Each tool's output is read whole before it is searched: under pipefail, grep -q leaving early
# would stop the tool with SIGPIPE and fail the pipeline even when the name was found.
for binary in "$@"; do
    symbols=$(nm -D --undefined-only "$binary")
    libraries=$(ldd "$binary")
    # Only the loaded data sections: scanning the debug information too takes minutes.
    texts=$(strings --data "$binary")
    if ! grep -qw 'fftwf_plan_dft_1d' <<<"$symbols"; then
        echo "FAIL: $binary does not call FFTW"
        status=1
    fi
    if ! grep -Eq '^[[:space:]]*libfftw3f\.so\.3 => /' <<<"$libraries"; then
        echo "FAIL: $binary does not load libfftw3f.so.3:"
        grep -i fftw <<<"$libraries" || true
        status=1
    fi
    if grep -qx 'libfftw3f\.so' <<<"$texts"; then
        echo "FAIL: $binary still opens libfftw3f.so by name"
        status=1
    fi
    [ $status -ne 0 ] || echo "ok: $binary"
done
exit $status
