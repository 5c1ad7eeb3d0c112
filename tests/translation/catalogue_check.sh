#!/usr/bin/env bash
# Holds the catalogues whole: the committed template is what the extraction finds in the
# sources now (a text marked, changed or dropped without running scripts/extract_messages.sh
# fails here), and every catalogue holds exactly the template's texts, each translated, none
# fuzzy, with the placeholders and plural forms msgfmt --check wants. Each fault is named.
# Usage: catalogue_check.sh [SOURCE_DIR]
set -uo pipefail
cd "${1:-$(dirname "$0")/../..}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "catalogue_check.sh: $*" >&2
  failed=1
}

scripts/extract_messages.sh "$tmp/fresh.pot" || fail "the extraction failed"
if ! diff -u po/varnelle.pot "$tmp/fresh.pot" >"$tmp/pot.diff"; then
  fail "po/varnelle.pot is not what the sources mark; run scripts/extract_messages.sh:"
  cat "$tmp/pot.diff" >&2
fi

for po in po/*.po; do
  msgfmt --check --output-file=/dev/null "$po" 2>"$tmp/msgfmt" || {
    fail "$po does not compile cleanly:"
    cat "$tmp/msgfmt" >&2
  }
  # The template's texts and no others: msgmerge adds what is missing and marks what is gone.
  msgmerge --quiet --no-fuzzy-matching --no-wrap "$po" po/varnelle.pot -o "$tmp/merged.po"
  untranslated=$(msgattrib --untranslated --no-obsolete --no-wrap "$tmp/merged.po" | grep -c '^msgid ' || true)
  fuzzy=$(msgattrib --only-fuzzy --no-obsolete --no-wrap "$tmp/merged.po" | grep -c '^msgid ' || true)
  # Counted in the file itself: msgmerge would bring back a commented-out text that the
  # template still has, which msgfmt leaves out of the program.
  obsolete=$(msgattrib --only-obsolete --no-wrap "$po" | grep -c '^#~ msgid ' || true)
  # And counted after the merge: a text the template no longer has is commented out there.
  leftover=$(( $(msgattrib --only-obsolete --no-wrap "$tmp/merged.po" | grep -c '^#~ msgid ' || true) - obsolete ))
  # The header is an entry of its own in each list that is not empty.
  [ "$untranslated" -gt 0 ] && { fail "$po lacks $((untranslated - 1)) translation(s):";
    msgattrib --untranslated --no-obsolete --no-wrap "$tmp/merged.po" | grep -A1 '^msgctxt' >&2; }
  [ "$fuzzy" -gt 0 ] && { fail "$po has $((fuzzy - 1)) fuzzy translation(s):";
    msgattrib --only-fuzzy --no-obsolete --no-wrap "$tmp/merged.po" | grep -A1 '^msgctxt' >&2; }
  [ "$leftover" -gt 0 ] && { fail "$po holds $leftover text(s) the template does not have:";
    msgattrib --only-obsolete --no-wrap "$tmp/merged.po" | grep -A1 '^#~ msgctxt' >&2; }
  [ "$obsolete" -gt 0 ] && fail "$po holds $obsolete commented-out text(s) (#~), which the programs never show"
  # Translators' tools read it: Qt Linguist's converter too, where it is installed.
  if command -v lconvert >/dev/null; then
    lconvert -i "$po" -o "$tmp/linguist.ts" 2>"$tmp/lconvert" || {
      fail "$po does not convert for Qt Linguist:"
      cat "$tmp/lconvert" >&2
    }
  fi
done
exit "$failed"
