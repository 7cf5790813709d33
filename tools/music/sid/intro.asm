; intro.sid: PSID header, player and music of The Quorvane.
; Build: 64tass -C --nostart -o intro.sid intro.asm

LOAD    = $1000
IMAGE   = 6190              ; bytes in the whole file
DATALEN = IMAGE - $7c - 2   ; bytes of memory image after the load address

str32   .segment
        .text \1
        .fill 32 - len(\1), 0
        .endm

        * = 0
        .text "PSID"
        .byte 0, 2              ; version
        .byte 0, $7c            ; data offset
        .byte 0, 0              ; load address: the first two data bytes
        .byte >init, <init
        .byte >play, <play
        .byte 0, 4              ; songs
        .byte 0, 3              ; start song
        .byte 0, 0, 0, 0        ; speed: every song on the vertical blank
        #str32 "Quorvane Intro"
        #str32 "Moxel Vantrip"
        #str32 "2026 The Quorvane"
        .byte 0, $24            ; flags: PAL, 8580
        .byte 0, 0              ; start page, page length
        .byte 0, 0              ; reserved
        .cerror * != $7c, "header is not 124 bytes"
        .word LOAD

        .logical LOAD
        .include "defs.asm"
        .include "player.asm"
        .include "music.asm"

; player state, cleared by init (song lies outside)
song    .byte 0
vars
speed1  .byte 0             ; frames a row, even rows
speed2  .byte 0             ; odd rows (groove); keep after speed1
curspeed .byte 0
tick    .byte 0
rowpar  .byte 0
left    .byte 0
tmp     .byte 0
tmp2    .byte 0
flo     .byte 0
fhi     .byte 0
dlo     .byte 0
dhi     .byte 0
cut_lo  .byte 0
cut_hi  .byte 0
fspd_lo .byte 0
fspd_hi .byte 0
fmin    .byte 0
fmax    .byte 0
fbnc    .byte 0
froute  .byte 0
fmode   .byte 0
fvol    .byte 0
filtins .byte 0
; one byte a voice
ol_lo   .fill 3, 0
ol_hi   .fill 3, 0
ol_pos  .fill 3, 0
pat_lo  .fill 3, 0
pat_hi  .fill 3, 0
rep     .fill 3, 0
curpat  .fill 3, 0
transp  .fill 3, 0
dur     .fill 3, 0
rows    .fill 3, 0
ins     .fill 3, 0
note    .fill 3, 0
wpos    .fill 3, 0
wave    .fill 3, 0
gatemask .fill 3, 0
wnote   .fill 3, 0
arpstart .fill 3, 0
arppos  .fill 3, 0
pw_lo   .fill 3, 0
pw_hi   .fill 3, 0
pws     .fill 3, 0
vibcnt  .fill 3, 0
vdep    .fill 3, 0
vibpos  .fill 3, 0
vars_size = * - vars
        .cerror vars_size > 255, "player state too large"
        .cerror * > LOAD + DATALEN, "tune does not fit in the image"
        .fill LOAD + DATALEN - *, 0
        .endlogical
