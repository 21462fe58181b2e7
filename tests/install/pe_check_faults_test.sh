#!/usr/bin/env bash
# pe_check.sh against programs built with one fault each: it must pass the
# clean one, so that a fault case cannot fail for another reason, and name
# the fault of each other one.
#
# pe_check_faults_test.sh PE_CHECK.sh OBJDUMP EXE|EXPECTED...
#   EXPECTED empty: the program must pass; else a text of its FAIL line.
set -uo pipefail
check=$1 objdump=$2
shift 2

errors=0
for case in "$@"; do
  exe=${case%%|*} expected=${case#*|}
  output=$(bash "$check" "$objdump" "$exe" 2>&1)
  rc=$?
  if [ -z "$expected" ]; then
    if [ "$rc" -ne 0 ]; then
      printf 'FAIL: the clean %s did not pass:\n%s\n' "${exe##*/}" "$output"
      errors=$((errors + 1))
    fi
  elif [ "$rc" -eq 0 ] || ! grep -F -- "$expected" <<<"$output" | grep -q '^FAIL'; then
    printf 'FAIL: %s (exit %s) not reported as "%s":\n%s\n' "${exe##*/}" "$rc" "$expected" "$output"
    errors=$((errors + 1))
  else
    printf 'found in %s: %s\n' "${exe##*/}" "$(grep -F -- "$expected" <<<"$output")"
  fi
done
[ $# -gt 1 ] || { echo "FAIL: no cases given"; exit 1; }
[ "$errors" -eq 0 ]
