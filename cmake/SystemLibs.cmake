# Debian's JUCE tree carries no codecs, image libraries or FFT: they come from the system.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TRUEFORM_SYSTEM_LIBS REQUIRED IMPORTED_TARGET
    flac vorbisenc vorbisfile vorbis ogg libpng libjpeg zlib libcurl fftw3f)
