#!/usr/bin/env bash
# Fails on any include from one folder of src/ to another that docs/architecture.md does not
# allow. The table below is the document's, word for word; keep the two together.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: the folders its files may include (besides its own)
declare -A allowed=(
  [engine]=""
  [common]=""
  [save]="engine common"
  [services]="engine common"
  [core]="engine common save services"
  [presentation]="engine common core"
  [play]="engine common core save services presentation"
  [menus]="engine common core save services presentation play"
  [tutorial]="engine common core save services presentation play"
  [shell]="engine common core save services presentation play menus tutorial"
  [main]="engine common core shell"
  [board]="engine common shell"
)

status=0
while IFS= read -r file; do
  rel=${file#src/}
  folder=${rel%%/*}
  [ "$rel" = "$folder" ] && folder=main  # src/main.cpp
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "$file: folder '$folder' is not in the layer table"; status=1; continue
  fi
  while IFS= read -r inc; do
    target=${inc%%/*}
    [ "$target" = "$inc" ] && continue           # a header of the same folder, or generated
    [ "$target" = "$folder" ] && continue
    [ -d "src/$target" ] || continue              # a library's header
    case " ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "$file includes $inc: $folder may not include $target"; status=1 ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files 'src/*.cpp' 'src/*.h')

# A type named ahead of its header ("struct Services;") leans on the folder that defines it as
# much as an include would, so it answers to the same table.
while IFS=: read -r file name; do
  rel=${file#src/}
  folder=${rel%%/*}
  [ "$rel" = "$folder" ] && folder=main
  while IFS= read -r home; do
    target=${home#src/}
    target=${target%%/*}
    [ "$target" = "$folder" ] && continue
    case " ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "$file names $name of $home: $folder may not lean on $target"; status=1 ;;
    esac
  done < <(git grep -l -E "^[[:space:]]*(class|struct) $name( final)?[[:space:]]*(:[^:]|\{)" -- 'src/*.h' 'src/*.cpp')
done < <(git grep -o -E '^[[:space:]]*(class|struct) [A-Za-z_][A-Za-z_0-9]*;' -- 'src/*.h' 'src/*.cpp' |
           sed -E 's/:[[:space:]]*(class|struct) /:/; s/;$//')

# What a lesson changes in a run reaches play through the run's traits, which the room sets,
# and through the lesson play owns; the run never asks the tutorial's own state. The L key's
# reset still writes it, as the save it follows is play's to reset.
if git grep -n -E '\bTUTORIAL\b|my_tutorial' -- 'src/play/*' | grep -v -E 'G\.TUTORIAL = [^=]'; then
  echo "play reads the tutorial's state: ask the run's traits or the room's lesson instead"
  status=1
fi

if [ "$status" -eq 0 ]; then echo "layers: every include runs the documented way"; fi
exit "$status"
