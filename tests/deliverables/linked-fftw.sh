#!/usr/bin/env bash
# Each deliverable given runs its FFTs on Debian's FFTW: it calls FFTW's single-precision
# functions itself and depends on the runtime library (libfftw3f.so.3), which the loader finds.
# The unversioned libfftw3f.so, which only the -dev package installs, must play no part.
set -euo pipefail
status=0
for binary in "$@"; do
    if ! nm -D --undefined-only "$binary" | grep -qw 'fftwf_plan_dft_1d'; then
        echo "FAIL: $binary does not call FFTW"
        status=1
    fi
    if ! ldd "$binary" | grep -Eq '^[[:space:]]*libfftw3f\.so\.3 => /'; then
        echo "FAIL: $binary does not load libfftw3f.so.3:"
        ldd "$binary" | grep -i fftw || true
        status=1
    fi
    if strings "$binary" | grep -qx 'libfftw3f\.so'; then
        echo "FAIL: $binary still opens libfftw3f.so by name"
        status=1
    fi
    [ $status -ne 0 ] || echo "ok: $binary"
done
exit $status
