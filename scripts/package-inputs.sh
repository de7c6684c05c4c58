# SPDX-License-Identifier: Apache-2.0
# Sourced by the package scripts with their first argument, before they
# change folder: sets version to the project's version (CMakeLists.txt),
# idioms to the absolute path of the idiom data to import into data.vrn:
# that argument, else $CHENGYU_IDIOMS, else the starter set data/starter.tsv;
# and cedict to the absolute path of CC-CEDICT's file from $CHENGYU_CEDICT,
# whose English the import adds, or "" without it. A file that does not
# exist stops the script.
package_root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
version=$(sed -n 's/^project(chengyu VERSION \([0-9.]*\).*/\1/p' "$package_root/CMakeLists.txt")
idioms=${1:-${CHENGYU_IDIOMS:-}}
if [[ -n $idioms ]]; then
  idioms=$(realpath -m -- "$idioms")
else
  idioms=$package_root/data/starter.tsv
fi
[[ -f $idioms ]] || { echo "$(basename "$0"): no idiom file $idioms" >&2; exit 1; }
cedict=${CHENGYU_CEDICT:-}
if [[ -n $cedict ]]; then
  cedict=$(realpath -m -- "$cedict")
  [[ -f $cedict ]] || { echo "$(basename "$0"): no CC-CEDICT file $cedict" >&2; exit 1; }
fi
