#!/usr/bin/env bash
# draw_skin.sh CONVERT OUTDIR [BACK NEXT FINISH CANCEL]
# Draws the skin of the Tessera Pocket Suite CD with ImageMagick: the thirteen
# bitmaps of a resource folder into OUTDIR. Given the four button labels, it
# draws only the eight button pictures, with those labels: a menu folder of
# another language carries them, and they replace the resource folder's.
#
# The colours here match rscinfo.ini: the caption bar is RGB(20, 56, 96), the
# splash RGB(16, 92, 128).
set -euo pipefail
convert=$1
out=$2
mkdir -p "$out"
cd "$out"

font=DejaVu-Sans
bold=DejaVu-Sans-Bold
caption='rgb(20,56,96)'
footer='rgb(229,236,243)'
amber='rgb(242,164,40)'
coral='rgb(228,92,72)'
teal='rgb(0,139,139)'
sky='rgb(96,160,214)'

bmp() { "$convert" "$@"; }

# button FILE FOCUSED_FILE LABEL TOP BOTTOM TEXT BORDER: a rounded button of 90 x 26
# on the footer band's colour, its face a gradient; focused, an amber ring.
button() {
  for focused in 0 1; do
    if [ "$focused" = 1 ]; then file=$2; ring=$amber; width=2; else file=$1; ring=$7; width=1; fi
    bmp -size 90x26 "xc:$footer" \
      \( -size 88x24 "gradient:$4-$5" \) -geometry +1+1 -compose over -composite \
      \( -size 90x26 xc:none -fill white -draw 'roundrectangle 1,1 88,24 7,7' \) \
      -compose dst-in -composite -background "$footer" -compose over -flatten \
      -fill none -stroke "$ring" -strokewidth "$width" -draw 'roundrectangle 1,1 88,24 7,7' \
      -stroke none -font "$bold" -pointsize 11 -fill "$6" -gravity center -annotate +0+0 "$3" \
      -type TrueColor "BMP3:$file"
  done
}

buttons() {
  button bleft.bmp bleftf.bmp "$1" 'rgb(250,251,252)' 'rgb(214,222,230)' 'rgb(32,48,64)' 'rgb(150,166,182)'
  button bright.bmp brightf.bmp "$2" 'rgb(28,128,160)' 'rgb(14,82,122)' white 'rgb(12,70,104)'
  button bfinish.bmp bfinishf.bmp "$3" 'rgb(40,150,110)' 'rgb(20,104,76)' white 'rgb(16,86,62)'
  button bcancel.bmp bcancelf.bmp "$4" 'rgb(250,251,252)' 'rgb(214,222,230)' 'rgb(32,48,64)' 'rgb(150,166,182)'
}

if [ $# -eq 6 ]; then
  buttons "$3" "$4" "$5" "$6"
  exit 0
fi
buttons '< Back' 'Next >' 'Finish' 'Cancel'

# The content panel (420 x 394 from the page's x 180, y 20): an amber rule under
# the caption bar, a light field for the texts and options, and the footer band
# the buttons sit on (from the page's y 356).
bmp -size 420x336 'gradient:rgb(255,255,255)-rgb(240,245,249)' \
  \( -size 420x58 "xc:$footer" -fill 'rgb(200,212,224)' -draw 'rectangle 0,0 419,0' \) -append \
  -fill "$amber" -draw 'rectangle 0,0 419,2' \
  -fill 'rgb(214,226,236)' -draw 'roundrectangle 14,352 24,362 2,2' \
  -fill 'rgb(236,200,140)' -draw 'roundrectangle 28,352 38,362 2,2' \
  -fill 'rgb(214,226,236)' -draw 'roundrectangle 28,366 38,376 2,2' \
  -type TrueColor BMP3:dbg.bmp

# The side picture (160 x 320): the product's name under a mosaic of tiles.
tiles=()
for row in 0 1 2 3; do
  for col in 0 1 2 3; do
    x=$((14 + col * 34)); y=$((16 + row * 34))
    case "$row$col" in
      01 | 23) fill=$amber ;;
      12) fill=$coral ;;
      30) fill=$sky ;;
      00 | 11 | 22 | 33) fill='rgba(255,255,255,0.30)' ;;
      *) fill='rgba(255,255,255,0.12)' ;;
    esac
    tiles+=(-fill "$fill" -draw "roundrectangle $x,$y $((x + 27)),$((y + 27)) 5,5")
  done
done
bmp -size 160x320 'gradient:rgb(20,56,96)-rgb(8,112,132)' "${tiles[@]}" \
  -font "$bold" -pointsize 27 -fill white -gravity northwest -annotate +14+176 Tessera \
  -font "$font" -pointsize 13 -fill 'rgb(206,228,240)' -annotate +15+212 'Pocket Suite 3' \
  -fill "$amber" -draw 'rectangle 15,236 54,238' \
  -font "$font" -pointsize 10 -fill 'rgb(190,214,230)' -annotate +15+250 'Notes  Agenda  Sheets' \
  -annotate +15+264 'Atlas  Lexicon  Tiles' -annotate +15+298 'for your handheld' \
  -type TrueColor BMP3:bar.bmp

# On the caption bar: the tiles mark at the left, the maker's name at the right.
bmp -size 30x20 "xc:$caption" \
  -fill "$amber" -draw 'roundrectangle 8,2 15,9 1,1' -fill "$coral" -draw 'roundrectangle 17,2 24,9 1,1' \
  -fill "$teal" -draw 'roundrectangle 8,11 15,18 1,1' -fill "$sky" -draw 'roundrectangle 17,11 24,18 1,1' \
  -type TrueColor BMP3:clogo.bmp
bmp -size 140x20 "xc:$caption" -font "$font" -pointsize 11 -fill 'rgb(168,198,226)' -gravity east \
  -annotate +6+0 'Tessera Software' -type TrueColor BMP3:cbrand.bmp

# The splash picture gives only the splash window's shape: every pixel that is
# not white belongs to the window, which shows the splash colour above y = 360
# and black below. So: a "T" of tiles above, a plinth below; crisp edges, since
# a half-white edge pixel would still count as the window's.
splash=(-fill black)
for col in 0 1 2 3 4 5; do
  x=$((8 + col * 72))
  splash+=(-draw "roundrectangle $x,24 $((x + 63)),87 10,10")
done
for row in 1 2 3; do
  y=$((24 + row * 72))
  for col in 2 3; do
    x=$((8 + col * 72))
    splash+=(-draw "roundrectangle $x,$y $((x + 63)),$((y + 63)) 10,10")
  done
  [ "$row" = 3 ] && continue
  for col in 0 5; do
    x=$((8 + col * 72 + 16))
    splash+=(-draw "roundrectangle $x,$((y + 16)) $((x + 31)),$((y + 47)) 6,6")
  done
done
splash+=(-draw "roundrectangle 8,364 431,395 14,14")
bmp -size 440x400 xc:white +antialias "${splash[@]}" -type TrueColor BMP3:slogo.bmp
