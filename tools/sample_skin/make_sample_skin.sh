#!/bin/sh
# make_sample_skin.sh CONVERT OUTDIR
# Writes a sample resource folder OUTDIR/rsc: the thirteen skin bitmaps (drawn
# by ImageMagick), rscinfo.ini with English texts and the colours, and a
# licence text. The page tests and the page gallery run on it.
#
# The pixels the tests look at:
#   caption bar            RGB(0, 70, 140)      (rscinfo.ini)
#   bar.bmp (160 x 320)    top row RGB(30, 90, 170)
#   buttons (80 x 26)      normal: filled with their colour below; focused:
#                          the same inside a 2-pixel frame of RGB(255, 170, 0)
#                          Back (90, 90, 90), Next (40, 120, 60),
#                          Finish (40, 80, 160), Cancel (160, 50, 50)
#   dbg.bmp (420 x 394), cbrand.bmp (120 x 20), clogo.bmp (20 x 20), slogo.bmp
set -eu
convert=$1
out=$2/rsc
rm -rf "$out"
mkdir -p "$out"
cd "$out"

# Labels only where the machine has the font; no test looks at them.
if "$convert" -list font 2>/dev/null | grep -q 'Font: DejaVu-Sans$'; then
  font="-font DejaVu-Sans"
  bold="-font DejaVu-Sans-Bold"
else
  font=""
  bold=""
fi

bmp() { "$convert" "$@"; }

# button FILE FOCUSED_FILE COLOUR LABEL
button() {
  bmp -size 80x26 "xc:$3" $bold -pointsize 12 -fill white -gravity center -annotate +0+0 "$4" \
    -type TrueColor "BMP3:$1"
  bmp -size 80x26 'xc:rgb(255,170,0)' -fill "$3" -draw 'rectangle 2,2 77,23' $bold -pointsize 12 \
    -fill white -gravity center -annotate +0+0 "$4" -type TrueColor "BMP3:$2"
}
button bleft.bmp bleftf.bmp 'rgb(90,90,90)' '< Back'
button bright.bmp brightf.bmp 'rgb(40,120,60)' 'Next >'
button bfinish.bmp bfinishf.bmp 'rgb(40,80,160)' 'Finish'
button bcancel.bmp bcancelf.bmp 'rgb(160,50,50)' 'Cancel'

# The content panel: light, so that the texts and controls read well on it.
bmp -size 420x394 'gradient:rgb(252,253,255)-rgb(222,232,244)' -type TrueColor BMP3:dbg.bmp
# The side picture: a blue band with the product's name.
bmp -size 160x320 'gradient:rgb(30,90,170)-rgb(150,200,240)' $bold -pointsize 20 -fill white \
  -gravity center -annotate +0-40 'Handheld' -annotate +0-12 'Suite' $font -pointsize 11 \
  -annotate +0+20 'sample skin' -type TrueColor BMP3:bar.bmp
# The two pictures on the caption bar, in its colour.
bmp -size 120x20 'xc:rgb(0,70,140)' $font -pointsize 11 -fill 'rgb(200,220,255)' -gravity east \
  -annotate +4+0 'Handheld Suite' -type TrueColor BMP3:cbrand.bmp
bmp -size 20x20 'xc:rgb(0,70,140)' -fill 'rgb(255,200,40)' -draw 'circle 10,10 10,3' \
  -type TrueColor BMP3:clogo.bmp
# The splash picture: a rounded card on the splash colour.
bmp -size 300x180 'xc:rgb(255,0,255)' -fill 'rgb(30,90,170)' -draw 'roundrectangle 0,0 299,179 24,24' \
  $bold -pointsize 26 -fill white -gravity center -annotate +0-10 'Handheld Suite' $font \
  -pointsize 12 -annotate +0+22 'loading...' -type TrueColor BMP3:slogo.bmp

printf '%s\r\n' \
  'SAMPLE LICENCE AGREEMENT' '' \
  'This is a sample of the text a distribution shows' \
  'before anything is installed. It is long enough to' \
  'scroll in its box.' '' \
  '1. You may install the software on the handheld' \
  '   devices you own.' \
  '2. You may not sell copies of the software.' \
  '3. The software comes without any warranty.' \
  '4. These terms are governed by the law of the place' \
  '   where you bought the software.' '' \
  'Lorem ipsum dolor sit amet, consectetur adipiscing' \
  'elit, sed do eiusmod tempor incididunt ut labore et' \
  'dolore magna aliqua. Ut enim ad minim veniam, quis' \
  'nostrud exercitation ullamco laboris nisi ut aliquip' \
  'ex ea commodo consequat.' '' \
  'Duis aute irure dolor in reprehenderit in voluptate' \
  'velit esse cillum dolore eu fugiat nulla pariatur.' '' \
  '5. End of the agreement.' > licence.txt

printf '%s\r\n' \
  '[Language]' \
  'defaultlanguage=0' \
  '' \
  '[lang0]' \
  'text0=Do you really want to cancel Setup?' \
  'text1=Handheld Suite Setup' \
  'text2=I accept the terms of this agreement' \
  'text3=Please read the following licence agreement carefully.' \
  'text4=-' \
  'text5=-' \
  'text6=The following software will be installed on your device:' \
  'text7=-' \
  'text8=-' \
  'text9=Setup has finished. Would you like to register your product now?' \
  'text10=Open the registration page' \
  'text11=-' \
  'text12=Psion / EPOC' \
  'text13=Nokia 9210 Communicator' \
  'text14=Pocket PC' \
  'text15=Palm' \
  'text16=No desktop software for a handheld device was found on this computer.' \
  'text17=Please choose the kind of device you want to install software on.' \
  'text18=Please choose the language of the software.' \
  'text19=-' \
  'text20=The desktop software for your device was found, but this CD holds no software for it.' \
  'text21=These options share a package with the ones you chose:' \
  'text22=%s could not be installed.' \
  'text23=-' \
  'text24=Reading the menus...' \
  'file0=licence.txt' \
  '' \
  '[Colours]' \
  'splashR=255' \
  'splashG=0' \
  'splashB=255' \
  'captionR=0' \
  'captionG=70' \
  'captionB=140' > rscinfo.ini
