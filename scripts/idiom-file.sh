# SPDX-License-Identifier: Apache-2.0
# Sourced by the package scripts with their first argument, before they
# change folder: sets idioms to the absolute path of the idiom data to
# import into data.vrn: that argument, else $CHENGYU_IDIOMS, else the starter
# set data/starter.tsv. A file that does not exist stops the script.
idioms=${1:-${CHENGYU_IDIOMS:-}}
if [[ -n $idioms ]]; then
  idioms=$(realpath -m -- "$idioms")
else
  idioms=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../data/starter.tsv")
fi
[[ -f $idioms ]] || { echo "$(basename "$0"): no idiom file $idioms" >&2; exit 1; }
