# Sourced by the scripts that run the program or its services: the two factors that stretch the
# times a run allows (tests/e2e/harness.mjs reads them too), each a positive number, whole or not.
# TAVIK_BUILD_SLOWNESS is how many times slower than a plain build the program is by its build (1
# unless set; the sanitizers' test preset sets its own), the only one the program's own close is
# allowed; on top of it TAVIK_TIME_SCALE is how many times longer than on an idle machine the rest
# may take: time limits and every wait. Its default is a busy machine's.
export TAVIK_BUILD_SLOWNESS=${TAVIK_BUILD_SLOWNESS:-1} TAVIK_TIME_SCALE=${TAVIK_TIME_SCALE:-4}
for factor in TAVIK_BUILD_SLOWNESS TAVIK_TIME_SCALE; do
  if ! [[ ${!factor} =~ ^([0-9]+\.?[0-9]*|\.[0-9]+)$ && ${!factor} =~ [1-9] ]]; then
    echo "$(basename "$0"): $factor must be a positive number such as 4 or 1.5, not '${!factor}'" >&2
    exit 2
  fi
done

# A time in seconds on an idle machine with a plain build, stretched by both factors: whole
# seconds, rounded up.
scaled_seconds() {
  LC_ALL=C awk -v idle="$1" -v build="$TAVIK_BUILD_SLOWNESS" -v busy="$TAVIK_TIME_SCALE" \
    'BEGIN { s = idle * build * busy; print (s == int(s)) ? s : int(s) + 1 }'
}
