# The date that packing gives every file inside the packages, in seconds
# after 1970: SOURCE_DATE_EPOCH when set, else the date of the source tree's
# last commit, else 2000-01-01 00:00 UTC; down to an even second.
# shellcheck shell=bash
package_date() { # package_date SOURCE_DIR
  local date=${SOURCE_DATE_EPOCH:-}
  [ -n "$date" ] || date=$(git -C "$1" log -1 --format=%ct 2>/dev/null) || date=946684800
  echo $((date - date % 2))
}

# dated_other_than DATE DIR FILE...: the FILEs under DIR whose modification
# time is not DATE, each with its own.
dated_other_than() {
  local date=$1 dir=$2 file
  shift 2
  for file in "$@"; do
    [ "$(stat -c %Y "$dir/$file")" = "$date" ] || echo "$file: $(stat -c %Y "$dir/$file")"
  done
}
