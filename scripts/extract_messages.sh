#!/usr/bin/env bash
# Makes the catalogue's template: every text marked for translation in the sources (the
# C++'s Marked, MarkedPlural, Translate and TranslatePlural, the pages' scripts' tr and
# trPlural, the planner's words with a context of their own in WordsIn), with its
# context, written to po/varnelle.pot or to the file given. Run it after changing a shown
# text, then bring the catalogues up to date with
#   for po in po/*.po; do msgmerge --update --no-fuzzy-matching --backup=none "$po" po/varnelle.pot; done
# Usage: extract_messages.sh [OUTPUT]
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-po/varnelle.pot}

# The folders whose words a player reads; a folder joins by marking its texts.
folders=(translation model files cli res app qt web win32 planner planner_qt planner_web)

common=(--force-po --add-location=file --from-code=UTF-8 --sort-by-file --no-wrap --add-comments=Translators:
  --package-name=Varnelle --msgid-bugs-address="the issues of the project"
  --copyright-holder="The Varnelle developers")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

git ls-files -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}" | LC_ALL=C sort >"$tmp/cpp"
git ls-files -- "${folders[@]/%//*.js}" | LC_ALL=C sort >"$tmp/js"

# The texts hold Qt's %1 placeholders and never printf's, so a "15 % smaller" is no format.
xgettext "${common[@]}" --language=C++ --qt --files-from="$tmp/cpp" \
  --keyword= --keyword=Marked:1c,2 --keyword=Translate:1c,2 --keyword=TranslatePlural:1c,2,3 \
  --keyword=MarkedPlural:1c,2,3 --keyword=WordsIn:1c,2 \
  --flag=Marked:2:no-c-format --flag=Translate:2:no-c-format \
  --flag=TranslatePlural:2:no-c-format --flag=TranslatePlural:3:no-c-format \
  --flag=MarkedPlural:2:no-c-format --flag=MarkedPlural:3:no-c-format --flag=WordsIn:2:no-c-format \
  --output="$tmp/cpp.pot"
# The planner's core marks its words with PLANNER_WORDS and looks them up through Words,
# WordsOrEmpty and WordsPlural, all under the one context "planner" (planner/planner_words.cpp),
# which xgettext cannot take from the call: it is added to every entry but the header here.
# Their placeholders are %1 to %9, as the others' are, so msgfmt --check holds them too.
git ls-files -- 'planner/*.cpp' 'planner/*.h' 'planner_web/*.cpp' | LC_ALL=C sort >"$tmp/planner"
xgettext "${common[@]}" --language=C++ --qt --files-from="$tmp/planner" \
  --keyword= --keyword=PLANNER_WORDS:1 --keyword=Words:1 --keyword=WordsOrEmpty:1 \
  --keyword=WordsPlural:1,2 \
  --flag=PLANNER_WORDS:1:no-c-format --flag=Words:1:no-c-format --flag=WordsOrEmpty:1:no-c-format \
  --flag=WordsPlural:1:no-c-format --flag=WordsPlural:2:no-c-format \
  --output="$tmp/planner-bare.pot"
awk '/^msgid / && n++ { print "msgctxt \"planner\"" } { print }' \
  "$tmp/planner-bare.pot" >"$tmp/planner.pot"
xgettext "${common[@]}" --language=JavaScript --files-from="$tmp/js" \
  --keyword= --keyword=tr:1c,2 --keyword=trPlural:1c,2,3 --output="$tmp/js.pot"
# The desktop entries' and AppStream files' names and summaries: msgfmt looks them up with no
# context, as the desktop reads them.
git ls-files -- '*.desktop' | LC_ALL=C sort >"$tmp/desktop"
git ls-files -- '*.metainfo.xml.in' | LC_ALL=C sort >"$tmp/metainfo"
xgettext "${common[@]}" --language=Desktop --files-from="$tmp/desktop" \
  --keyword= --keyword=Name --keyword=GenericName --keyword=Comment --output="$tmp/desktop.pot"
xgettext "${common[@]}" --its=po/metainfo.its --files-from="$tmp/metainfo" --output="$tmp/metainfo.pot"
msgcat --no-wrap --use-first --sort-by-file "$tmp/cpp.pot" "$tmp/planner.pot" "$tmp/js.pot" "$tmp/desktop.pot" \
  "$tmp/metainfo.pot" -o "$tmp/all.pot"
# The date of the run would make every run differ: the template is dated by its commit.
sed -e '/^"POT-Creation-Date: /d' -e '1s/.*/# The words of Varnelle, in English: the template of every catalogue./' \
  -e '/^# FIRST AUTHOR/d' "$tmp/all.pot" >"$output"
