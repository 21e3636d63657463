#!/usr/bin/env bash
# Draws the dictionary program's shipped pictures: start-up status pictures, skin bitmaps,
# header-bar pictures and the window icon, and the drill's bar pictures. Output goes into
# installation/ and is committed.
# Needs: apt-get install imagemagick fonts-noto-cjk
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/installation
font=$(fc-match -f '%{file}' 'Noto Sans CJK SC:bold')
fontr=$(fc-match -f '%{file}' 'Noto Sans CJK SC')
green='#39b767'; light='#8adba7'; dark='#23272b'; metal='#3b4147'

# Start-up status pictures (PNG content under their .sys names): 420 x 180.
startup() { # file, line 1, line 2, accent colour
  convert -size 420x180 gradient:'#3a4046'-'#1e2226' \
    -fill "$4" -draw 'rectangle 0,172 420,180' \
    -font "$font" -pointsize 34 -fill "$light" -annotate +28+62 'Yomira' \
    -font "$fontr" -pointsize 13 -fill '#a9b3bc' -annotate +30+88 '日汉·汉日词典' \
    -font "$font" -pointsize 18 -fill '#ffffff' -annotate +30+132 "$2" \
    -font "$fontr" -pointsize 12 -fill '#a9b3bc' -annotate +30+156 "$3" \
    -strip "png:$out/sys/$1"
}
startup 425.sys '正在合并词典……' '词典文件有变化，正在重新建立主词典，请稍候。' "$green"
startup 426.sys '词典合并完成' '正在打开词典……' "$green"
startup 427.sys '词典合并没有成功' '将继续使用原有的主词典。请检查词典文件夹中的文件。' '#d05a4a'
startup 428.sys '正在合并词典……' '词典数据已损坏或被替换，正在重新建立主词典，请稍候。' "$green"

# Skin: caption strip and border bitmaps of the "Dark Metal" skin.
convert -size 518x42 gradient:'#4a5158'-'#23272b' -fill "$green" -draw 'rectangle 0,40 518,42' \
  -type TrueColor "bmp3:$out/ui/skin/001.bmp"
convert -size 32x32 gradient:"$metal"-'#1b1e21' -type TrueColor "bmp3:$out/ui/skin/002.bmp"

# Header bar: back arrow and the left menu's two tabs (BMP = open page, GIF = the other).
convert -size 18x16 xc:none -fill "$light" -draw 'polygon 3,8 10,2 10,6 16,6 16,10 10,10 10,14' \
  -background '#33383d' -flatten -type TrueColor "bmp3:$out/ui/images/017.bmp"
tab() { # file, caption, background, text colour, format
  convert -size 104x20 xc:"$3" -fill '#1b1e21' -draw 'line 103,0 103,20' \
    -font "$fontr" -pointsize 12 -fill "$4" -gravity center -annotate +0+0 "$2" \
    -type TrueColor "$5:$out/ui/images/$1"
}
tab LMENU1.BMP '索引' "$green" '#ffffff' bmp3
tab LMENU1.GIF '索引' "$metal" '#c8d0d6' gif
tab LMENU2.BMP '假名输入板' "$green" '#ffffff' bmp3
tab LMENU2.GIF '假名输入板' "$metal" '#c8d0d6' gif

# Window icon.
convert -size 64x64 xc:none -fill "$dark" -draw 'roundrectangle 2,2 61,61 12,12' \
  -fill "$green" -draw 'roundrectangle 2,50 61,61 6,6' \
  -font "$font" -pointsize 38 -fill "$light" -gravity center -annotate +0-4 '読' \
  "png:$out/ui/yomira.png"

# The drill's bar (REKALLO/ui/images): the bar 300 x 26 with the ticker's dark inset between
# 100 and 261 (square-cornered, so the narrower question window meets it without a seam), the
# drag handle, the play/pause/previous/next buttons and the window icon.
drill=$out/REKALLO/ui
mkdir -p "$drill/images"
convert -size 300x26 gradient:'#f7f8f9'-'#d9dee2' \
  -fill none -stroke '#8d969e' -draw 'rectangle 0,0 299,25' \
  -stroke none -fill "$dark" -draw 'rectangle 100,2 260,23' \
  -fill "$green" -draw 'rectangle 100,23 260,23' \
  -strip "png:$drill/images/bar.png"
convert -size 10x26 gradient:"$metal"-'#1b1e21' \
  -fill "$light" -draw 'rectangle 2,6 3,7 rectangle 6,6 7,7 rectangle 2,10 3,11 rectangle 6,10 7,11' \
  -draw 'rectangle 2,14 3,15 rectangle 6,14 7,15 rectangle 2,18 3,19 rectangle 6,18 7,19' \
  -strip "png:$drill/images/handle.png"
button() { # file, drawing
  convert -size 24x24 xc:none -fill "$green" -stroke '#23804a' -strokewidth 1 -draw "$2" \
    -resize 12x12 -strip "png:$drill/images/$1"
}
button play.png 'polygon 6,3 21,12 6,21'
button pause.png 'rectangle 5,3 10,21 rectangle 14,3 19,21'
button prev.png 'rectangle 3,4 6,20 polygon 21,4 8,12 21,20'
button next.png 'rectangle 18,4 21,20 polygon 3,4 16,12 3,20'
convert -size 64x64 xc:none -fill "$dark" -draw 'roundrectangle 2,2 61,61 12,12' \
  -fill "$green" -draw 'roundrectangle 2,50 61,61 6,6' \
  -font "$font" -pointsize 38 -fill "$light" -gravity center -annotate +0-4 '憶' \
  "png:$drill/images/rekallo.png"

echo "pictures written to $out"

# The dictionary-file editor (yomiraedit/ui): skin bitmaps, the start panel's two button
# pictures (48 x 48, shown at 24 x 24 so that doubled screens stay sharp) and the window icon.
edit=$out/yomiraedit/ui
mkdir -p "$edit"
convert -size 518x42 gradient:'#4a5158'-'#23272b' -fill "$green" -draw 'rectangle 0,40 518,42' \
  -type TrueColor "bmp3:$edit/001.bmp"
convert -size 32x32 gradient:"$metal"-'#1b1e21' -type TrueColor "bmp3:$edit/002.bmp"
# New: a white sheet with a folded corner and a green plus.
convert -size 48x48 xc:none \
  -fill '#ffffff' -stroke '#5b656c' -strokewidth 2 -draw 'polygon 9,4 31,4 40,13 40,44 9,44' \
  -fill '#d6dde1' -draw 'polygon 31,4 31,13 40,13' -stroke none \
  -fill '#c4ccd1' -draw 'rectangle 14,20 33,22' -draw 'rectangle 14,26 30,28' \
  -fill "$green" -draw 'circle 35,37 35,27' \
  -fill '#ffffff' -draw 'rectangle 29,35 41,39' -draw 'rectangle 33,31 37,43' \
  "png:$edit/newdict.png"
# Open: a folder with a dictionary peeking out.
convert -size 48x48 xc:none \
  -fill "$green" -stroke '#23714a' -strokewidth 1 -draw 'roundrectangle 14,2 32,30 2,2' \
  -fill '#ffffff' -stroke none -font "$font" -pointsize 12 -annotate +17+15 '辞' \
  -fill '#e9b949' -stroke '#9a7420' -strokewidth 2 -draw 'polygon 3,14 17,14 21,19 44,19 44,43 3,43' \
  -fill '#f5cf6a' -draw 'polygon 3,43 9,25 47,25 41,43' \
  "png:$edit/opendict.png"
# Window icon: the suite's dark tile with the editor's character.
convert -size 64x64 xc:none -fill "$dark" -draw 'roundrectangle 2,2 61,61 12,12' \
  -fill "$green" -draw 'roundrectangle 2,50 61,61 6,6' \
  -font "$font" -pointsize 38 -fill "$light" -gravity center -annotate +0-4 '編' \
  "png:$edit/yomiraedit.png"
echo "editor pictures written to $edit"

# The dictionary-file manager (Shelvar/ui): the window icon, drawn for each of its three
# sizes so that the small ones stay crisp. Its skin bitmaps are copied from ui/skin by the build.
manager=$out/Shelvar/ui
mkdir -p "$manager"
managericon() { # size, corner radius, bar height, point size, lift of the character
  local s=$1 e=$(($1 - 1))
  convert -size "${s}x${s}" xc:none -fill "$dark" -draw "roundrectangle 0,0 $e,$e $2,$2" \
    -fill "$green" -draw "rectangle $(($2 / 2)),$((s - $3)) $((e - $2 / 2)),$e" \
    -font "$font" -pointsize "$4" -fill "$light" -gravity center -annotate +0-$5 '管' \
    -strip "png:$manager/Manager-$s.png"
}
managericon 16 3 2 11 0
managericon 32 6 3 21 1
managericon 48 9 5 31 2
echo "manager pictures written to $manager"
