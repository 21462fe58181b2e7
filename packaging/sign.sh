#!/usr/bin/env bash
# Signs Windows programs in place with Authenticode (SHA-256) through
# osslsigncode, for the packages: the game before it is packed, the
# uninstaller as NSIS writes it, the installer.
#
#   sign.sh EPOCH FILE...     EPOCH: the signing time, seconds since 1970
#
# The signature carries EPOCH as its time and no time-stamp server's token,
# so the same file, key and certificate give the same bytes.
#
# From the environment:
#   TYRMEL_SIGN_CERT           a PKCS#12 file (.p12, .pfx) with the certificate
#                              and its key; or a PEM certificate (with its chain)
#                              when TYRMEL_SIGN_KEY names the key
#   TYRMEL_SIGN_KEY            the PEM private key beside a PEM certificate
#   TYRMEL_SIGN_PASSWORD_FILE  a file holding the password of the PKCS#12 file
#                              or of the key, or else
#   TYRMEL_SIGN_PASSWORD       the password itself
# The password never goes on a command line: osslsigncode reads it from the
# file or from a pipe.
set -uo pipefail

fail() { printf 'sign.sh: %s\n' "$*" >&2; exit 1; }

[ $# -ge 2 ] || fail "usage: sign.sh EPOCH FILE..."
epoch=$1
shift
[[ "$epoch" =~ ^[0-9]+$ ]] || fail "the signing time must be seconds since 1970, not \"$epoch\""
command -v osslsigncode >/dev/null || fail "no osslsigncode (Debian package osslsigncode)"
cert=${TYRMEL_SIGN_CERT:-}
key=${TYRMEL_SIGN_KEY:-}
[ -n "$cert" ] || fail "TYRMEL_SIGN_CERT names no certificate"
[ -r "$cert" ] || fail "cannot read the certificate $cert"
if [ -n "$key" ]; then
  [ -r "$key" ] || fail "cannot read the key $key"
  credentials=(-certs "$cert" -key "$key")
else
  credentials=(-pkcs12 "$cert")
fi

# sign_one FILE PASSWORD_OPTION...: FILE signed into FILE.signed.
sign_one() {
  local file=$1
  shift
  osslsigncode sign "${credentials[@]}" "$@" -h sha256 -n "Тырмель" -time "$epoch" \
    -in "$file" -out "$file.signed" 2>&1
}

if [ -n "${TYRMEL_SIGN_PASSWORD_FILE:-}" ]; then
  [ -r "$TYRMEL_SIGN_PASSWORD_FILE" ] || fail "cannot read the password file $TYRMEL_SIGN_PASSWORD_FILE"
fi
for file in "$@"; do
  [ -f "$file" ] || fail "no file $file to sign"
  rm -f "$file.signed"
  if [ -n "${TYRMEL_SIGN_PASSWORD_FILE:-}" ]; then
    output=$(sign_one "$file" -readpass "$TYRMEL_SIGN_PASSWORD_FILE")
  elif [ -n "${TYRMEL_SIGN_PASSWORD+set}" ]; then
    # printf is the shell's own and the pipe lasts the call: the password
    # shows in no process list.
    output=$(sign_one "$file" -readpass <(printf '%s' "$TYRMEL_SIGN_PASSWORD"))
  else
    output=$(sign_one "$file")
  fi || {
    rm -f "$file.signed"
    fail "cannot sign $file: $output"
  }
  mv -f "$file.signed" "$file" || fail "cannot replace $file with its signed copy"
done
