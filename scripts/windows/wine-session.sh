# SPDX-License-Identifier: Apache-2.0
# Sourced by the Windows scripts: wine_session_start makes a fresh Wine
# prefix and a virtual display (Xvfb) and keeps one wineserver running for
# them; wine_session_stop ends all three. Programs started in between run
# under that prefix on that display.

wine_session_start() {
  wine_session_dir=$(mktemp -d -t chengyu-wine.XXXXXX)
  export WINEPREFIX=$wine_session_dir/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$wine_session_dir/display" 2>"$wine_session_dir/xvfb.log" &
  wine_session_xvfb=$!
  local tries=0
  until [[ -s $wine_session_dir/display ]]; do
    ((++tries < 100)) || { echo "Xvfb did not start:" >&2; cat "$wine_session_dir/xvfb.log" >&2; return 1; }
    sleep 0.1
  done
  export DISPLAY=:$(cat "$wine_session_dir/display")
  # The server starts first: asked to persist once another one runs, it
  # would refuse.
  mkdir "$WINEPREFIX"
  wineserver --persistent=600
  wineboot --init >"$wine_session_dir/wineboot.log" 2>&1 || {
    echo "wineboot could not make a Wine prefix:" >&2
    cat "$wine_session_dir/wineboot.log" >&2
    return 1
  }
  # Wine has no Verdana and its stand-in has no Chinese glyphs; Windows links
  # Verdana to a Chinese font. Noto Sans CJK SC (fonts-noto-cjk) has the
  # Chinese characters and every pinyin vowel in one font, so the controls
  # show their texts as on Windows. (WenQuanYi Micro Hei draws the
  # third-tone vowels empty, and a font link from a Latin font does not
  # reach Wine's edit controls, which shape their text with Uniscribe.)
  # Menus and message boxes use Tahoma, which Windows links to a Chinese font
  # as well.
  local font
  for font in Verdana Tahoma; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /d 'Noto Sans CJK SC' /f >/dev/null 2>&1
  done
}

wine_session_stop() {
  [[ -n ${wine_session_dir:-} ]] || return 0
  wineserver --kill 2>/dev/null || true
  kill "$wine_session_xvfb" 2>/dev/null || true
  wait "$wine_session_xvfb" 2>/dev/null || true
  rm -rf "$wine_session_dir"
  wine_session_dir=
}
