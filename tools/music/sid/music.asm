; The music of The Quorvane: instruments, wave table, chords, songs.
; Songs: 0 "Quorvane Jingle", 1 "Slow Orbit", 2 "Quorvane Intro" (the intro's tune),
; 3 "Last Page" (outro). Rows are 16th notes; one bar is 16 rows.

;--------------------------------------------------------------------------
; Instruments
;                AD   SR   wave     pw  pws vdel vdep flag filt res mode fcut fspd fmin fmax fbnc
instruments
        #instr I_BASSIN     ; bass, filter opens over the intro
        #irow $09, $88, w_pulse, $40, $10,  0,   0,  HR,  1,  12,  LP,  0,   2, $08, $30, 0
        #instr I_BASS       ; bass, filter swings up and down
        #irow $09, $88, w_pulse, $00, $10,  0,   0,  HR,  1,  12,  LP,  0,   3, $08, $40, 1
        #instr I_BASSBD     ; plucked bass, resonant filter falls on every note
        #irow $0a, $a8, w_saw,   $00, $00,  0,   0,  HR,  1,  15,  LP, $48, -20, $08, $48, 0
        #instr I_KICK
        #irow $08, $00, w_kick,  $80, $00,  0,   0,  HR,  0,   0,   0,  0,   0,   0,   0, 0
        #instr I_SNARE
        #irow $08, $00, w_snare, $80, $00,  0,   0,  HR,  0,   0,   0,  0,   0,   0,   0, 0
        #instr I_HAT
        #irow $03, $00, w_hat,   $00, $00,  0,   0,  HR,  0,   0,   0,  0,   0,   0,   0, 0
        #instr I_OHAT
        #irow $07, $00, w_hat,   $00, $00,  0,   0,  HR,  0,   0,   0,  0,   0,   0,   0, 0
        #instr I_ARP        ; chord arpeggios, narrow swept pulse
        #irow $06, $a8, w_pulse, $30, $18,  0,   0,  HR,  0,   0,   0,  0,   0,   0,   0, 0
        #instr I_LEAD       ; sawtooth lead with delayed vibrato
        #irow $09, $a9, w_lead,  $00, $00, 10,   7,  HR,  0,   0,   0,  0,   0,   0,   0, 0
        #instr I_PLEAD      ; pulse lead, swept width, vibrato
        #irow $09, $a9, w_pulse, $60, $20, 10,   7,  HR,  0,   0,   0,  0,   0,   0,   0, 0
        #instr I_TRI        ; triangle flute
        #irow $18, $c9, w_tri,   $00, $00,  8,   6,  HR,  0,   0,   0,  0,   0,   0,   0, 0
        #instr I_TBASS      ; soft triangle bass
        #irow $0a, $c8, w_tri,   $00, $00,  0,   0,  HR,  0,   0,   0,  0,   0,   0,   0, 0
        #instr I_PAD        ; slow pulse pad through a wandering filter
        #irow $88, $b8, w_pulse, $80, $06,  0,   0,  HR,  1,   8,  LP,  0,   1, $10, $60, 1
        #instr I_END
        .cerror len(INSL) > 16, "at most 15 instruments"

;--------------------------------------------------------------------------
; Wave table: pairs of waveform and note (relative, or ABS+n), one a frame
wavetab
        #wprog w_silent
        .byte KEEP, 0,  JUMP, w_silent
        #wprog w_pulse
        .byte PUL, 0,   JUMP, w_pulse
        #wprog w_saw
        .byte SAW, 0,   JUMP, w_saw
        #wprog w_tri
        .byte TRI, 0,   JUMP, w_tri
        #wprog w_lead       ; a pulse click, then sawtooth
        .byte PUL, 12
w_lead1 = * - wavetab
        .byte SAW, 0,   JUMP, w_lead1
        #wprog w_kick       ; noise click, then a falling pulse
        .byte NOI, ABS+72
        .byte PUL, ABS+40, PUL, ABS+35, PUL, ABS+31, PUL, ABS+28
        .byte PUL, ABS+25, PUL, ABS+23
w_kick1 = * - wavetab
        .byte PUL, ABS+21, JUMP, w_kick1
        #wprog w_snare      ; noise, a pulse body, then noise again
        .byte NOI, ABS+84, PUL, ABS+45, PUL, ABS+42, NOI, ABS+80, NOI, ABS+78
w_snare1 = * - wavetab
        .byte NOI, ABS+76, JUMP, w_snare1
        #wprog w_hat
        .byte NOI, ABS+90, JUMP, w_hat

;--------------------------------------------------------------------------
; Chords: semitone offsets stepped one a frame, $ff wraps
chords
        #chord CH_NONE
        .byte 0, $ff
        #chord CH_MIN
        .byte 0, 3, 7, $ff
        #chord CH_MAJ
        .byte 0, 4, 7, $ff
        #chord CH_OCT
        .byte 0, 12, $ff
chordtab .byte CHF

;--------------------------------------------------------------------------
; Songs: speed of even rows, of odd rows, order lists of voices 1, 2, 3
songtab
        .byte 5, 5
        .word ol0_1, ol0_2, ol0_3
        .byte 9, 9
        .word ol1_1, ol1_2, ol1_3
        .byte 6, 6
        .word ol2_1, ol2_2, ol2_3
        .byte 6, 6
        .word ol3_1, ol3_2, ol3_3

;--------------------------------------------------------------------------
; Song 2: the intro tune. Bars: 4 intro, 8 arpeggios, 8 theme, 4 break,
; 8 second theme, 2 turn; then back to the arpeggios.
; Chords Am F C G (transpose 0, -4, +3, -2 from A); the break Dm Am F E.
ol2_1
        .byte TR+0, P_BASSIN, TR-4, P_BASSIN, TR+3, P_BASSIN, TR-2, P_BASSIN
ol2_1l  .byte TR+0, P_BASS, TR-4, P_BASS, TR+3, P_BASS, TR-2, P_BASS
        .byte TR+0, P_BASS, TR-4, P_BASS, TR+3, P_BASS, TR-2, P_BASS
        .byte TR+0, P_BASS, TR-4, P_BASS, TR+3, P_BASS, TR-2, P_BASS
        .byte TR+0, P_BASS, TR-4, P_BASS, TR+3, P_BASS, TR-2, P_BASS
        .byte TR-7, P_BASSBD, TR+0, P_BASSBD, TR-4, P_BASSBD, TR-5, P_BASSBD
        .byte TR+0, P_BASS, TR-4, P_BASS, TR+3, P_BASS, TR-2, P_BASS
        .byte TR+0, P_BASS, TR-4, P_BASS, TR+3, P_BASS, TR-2, P_BASS
        .byte TR-4, P_BASS, TR-2, P_BASS
        .byte LOOP, ol2_1l - ol2_1
ol2_2
        .byte TIMES+4, P_HATS
ol2_2l  .byte TIMES+7, P_DRUMS, P_FILL
        .byte TR-12, P_DARPMIN, TR-16, P_DARPMAJ, TR-9, P_DARPMAJ, TR-14, P_DARPMAJ
        .byte TR-12, P_DARPMIN, TR-16, P_DARPMAJ, TR-9, P_DARPMAJ, TR+0, P_FILL
        .byte TR-12-7, P_ARPMIN, TR-12, P_ARPMIN, TR-12-4, P_ARPMAJ, TR-12-5, P_ARPMAJ, TR+0
        .byte TIMES+7, P_DRUMS, P_FILL
        .byte P_DRUMS, P_FILL
        .byte LOOP, ol2_2l - ol2_2
ol2_3
        .byte TIMES+2, P_REST, TR+3, P_ARPMAJ, TR-2, P_ARPMAJ
ol2_3l  .byte TR+0, P_ARPMIN, TR-4, P_ARPMAJ, TR+3, P_ARPMAJ, TR-2, P_ARPMAJ
        .byte TR+0, P_ARPMIN, TR-4, P_ARPMAJ, TR+3, P_ARPMAJ, TR-2, P_ARPMAJ
        .byte TR+0, P_LEAD1, P_LEAD2
        .byte P_TRI
        .byte P_LEAD3, P_LEAD4
        .byte P_TURN
        .byte LOOP, ol2_3l - ol2_3

;--------------------------------------------------------------------------
; Song 0: a jingle in C. Bars: C Am F G C Am F G F G C.
ol0_1
        .byte TR+3, P_BASS, TR+0, P_BASS, TR-4, P_BASS, TR-2, P_BASS
        .byte TR+3, P_BASS, TR+0, P_BASS, TR-4, P_BASS, TR-2, P_BASS
        .byte TR-4, P_BASS, TR-2, P_BASS, TR+3, P_BASSEND
        .byte LOOP, 0
ol0_2
        .byte TIMES+7, P_DRUMS, P_FILL, P_DRUMS, P_FILL, P_DRUMEND
        .byte LOOP, 0
ol0_3
        .byte P_JINGLE
        .byte LOOP, 0

;--------------------------------------------------------------------------
; Song 1: slow, in D minor. Bars: Dm Bb F C, twice.
ol1_1
        .byte TR-7, P_SBASS, TR+1, P_SBASS, TR-4, P_SBASS, TR+3, P_SBASS
        .byte TR-7, P_SBASS, TR+1, P_SBASS, TR-4, P_SBASS, TR+3, P_SBASS
        .byte LOOP, 0
ol1_2
        .byte TR-7, P_PADMIN, TR+1, P_PADMAJ, TR-4, P_PADMAJ, TR+3, P_PADMAJ
        .byte TR-7, P_PADMIN, TR+1, P_PADMAJ, TR-4, P_PADMAJ, TR+3, P_PADMAJ
        .byte LOOP, 0
ol1_3
        .byte P_SLOW
        .byte LOOP, 0

;--------------------------------------------------------------------------
; Song 3: the outro, the theme once more over arpeggios, ending on A minor.
ol3_1
        .byte TR+0, P_BASSIN, TR-4, P_BASSIN, TR+3, P_BASSIN, TR-2, P_BASSIN
        .byte TR+0, P_BASSIN, TR-4, P_BASSIN, TR+3, P_BASSIN, TR-2, P_BASSIN
        .byte TR+0, P_BASSEND
        .byte LOOP, 0
ol3_2
        .byte TR-12, P_ARPMIN, TR-12-4, P_ARPMAJ, TR-12+3, P_ARPMAJ, TR-12-2, P_ARPMAJ
        .byte TR-12, P_ARPMIN, TR-12-4, P_ARPMAJ, TR-12+3, P_ARPMAJ, TR-12-2, P_ARPMAJ
        .byte TR-12, P_ARPEND
        .byte LOOP, 0
ol3_3
        .byte TR+0, P_LEAD1, P_LEAD2, P_LEADEND
        .byte LOOP, 0

;--------------------------------------------------------------------------
; Patterns
        #pattern P_REST
        .byte L16, RST, END

        #pattern P_BASSIN
        .byte I_BASSIN, L4, A2, A2, A2, L2, A3, A2, END
        #pattern P_BASS
        .byte I_BASS, L2, A2, A2, A3, A2, L1, A2, A2, L2, A3, A2, A3, END
        #pattern P_BASSBD
        .byte I_BASSBD, L4, A2, L2, A2, A3, L4, A2, L2, A3, A2, END
        #pattern P_BASSEND
        .byte I_BASS, L8, A2, RST, END

        #pattern P_HATS
        .byte I_HAT, L2, C4, C4, C4, I_OHAT, C4, I_HAT, C4, C4, C4, I_OHAT, C4, END
        #pattern P_DRUMS
        .byte L2, I_KICK, C4, I_HAT, C4, I_SNARE, C4, I_HAT, C4
        .byte I_KICK, C4, C4, I_SNARE, C4, I_OHAT, C4, END
        #pattern P_FILL
        .byte L2, I_KICK, C4, I_HAT, C4, I_SNARE, C4, I_HAT, C4
        .byte I_KICK, C4, L1, I_SNARE, C4, C4, C4, C4, C4, C4, END
        #pattern P_DARPMIN  ; drums with chord stabs between them
        .byte L2, I_KICK, C4, I_ARP, CH_MIN, A4, I_SNARE, C4, I_ARP, A4
        .byte I_KICK, C4, I_ARP, A4, I_SNARE, C4, I_ARP, A4, END
        #pattern P_DARPMAJ
        .byte L2, I_KICK, C4, I_ARP, CH_MAJ, A4, I_SNARE, C4, I_ARP, A4
        .byte I_KICK, C4, I_ARP, A4, I_SNARE, C4, I_ARP, A4, END
        #pattern P_DRUMEND
        .byte L4, I_KICK, C4, I_OHAT, C4, L8, RST, END

        #pattern P_ARPMIN   ; chord arpeggio on A4, minor
        .byte I_ARP, CH_MIN, L3, A4, A4, L2, A4, L3, A4, A4, L2, A4, END
        #pattern P_ARPMAJ
        .byte I_ARP, CH_MAJ, L3, A4, A4, L2, A4, L3, A4, A4, L2, A4, END
        #pattern P_ARPEND
        .byte I_ARP, CH_MIN, L12, A4, L4, RST, END

        ; theme, bars 1-4 and 5-8 (Am F C G)
        #pattern P_LEAD1
        .byte I_LEAD, CH_NONE
        .byte L3, A4, C5, L2, E5, L3, D5, C5, L2, B4
        .byte L3, C5, A4, L2, F4, L4, A4, C5
        .byte L3, G4, C5, L2, E5, L3, G5, E5, L2, C5
        .byte L6, D5, L2, B4, L4, D5, G5, END
        #pattern P_LEAD2
        .byte I_LEAD, CH_NONE
        .byte L3, A5, G5, L2, E5, L3, A5, G5, L2, E5
        .byte L3, F5, E5, L2, C5, L4, A4, C5
        .byte L3, E5, D5, L2, C5, L3, G4, C5, L2, E5
        .byte L8, D5, L2, RST, B4, D5, B4, END
        ; the break, triangle over Dm Am F E
        #pattern P_TRI
        .byte I_TRI, CH_NONE
        .byte L8, F5, L4, A5, D6
        .byte L8, C6, L4, E5, A5
        .byte L6, A5, L2, G5, L4, F5, C6
        .byte L8, B5, L4, Gs5, E5, END
        ; second theme on the pulse lead
        #pattern P_LEAD3
        .byte I_PLEAD, CH_NONE
        .byte L2, E5, L1, E5, E5, L2, A5, B5, L3, C6, B5, L2, A5
        .byte L4, C6, L2, A5, F5, L3, A5, C6, L2, F6
        .byte L4, E6, L2, D6, C6, L3, G5, C6, L2, E6
        .byte L6, D6, L2, C6, L4, B5, G5, END
        #pattern P_LEAD4
        .byte I_PLEAD, CH_NONE
        .byte L3, A5, C6, L2, E6, L3, D6, C6, L2, A5
        .byte L3, F5, A5, L2, C6, L4, F6, L2, E6, C6
        .byte L3, G5, C6, L2, E6, L3, G6, E6, L2, C6
        .byte L4, D6, B5, G5, L2, D6, B5, END
        #pattern P_TURN     ; F G
        .byte I_LEAD, CH_NONE
        .byte L8, A5, C6
        .byte L8, B5, L4, D6, B5, END
        #pattern P_LEADEND
        .byte I_LEAD, CH_NONE, L12, A4, L4, RST, END

        #pattern P_JINGLE
        .byte I_PLEAD, CH_NONE
        .byte L2, C5, E5, G5, L4, C6, L2, G5, E5, G5
        .byte L4, A5, L2, E5, C5, L4, E5, A5
        .byte L2, F5, A5, C6, A5, L4, F5, C6
        .byte L4, B5, D6, G5, B5
        .byte L3, C6, B5, L2, G5, L3, E5, G5, L2, C6
        .byte L3, A5, G5, L2, E5, L4, C5, E5
        .byte L3, F5, G5, L2, A5, L4, C6, A5
        .byte L8, G5, L4, D6, B5
        .byte L4, A5, C6, A5, F5
        .byte L4, G5, B5, L8, D6
        .byte CH_OCT, L12, C6, L4, RST, END

        #pattern P_SBASS
        .byte I_TBASS, L8, A2, L4, E3, A2, END
        #pattern P_PADMIN
        .byte I_PAD, CH_MIN, L14, A4, L2, RST, END
        #pattern P_PADMAJ
        .byte I_PAD, CH_MAJ, L14, A4, L2, RST, END
        #pattern P_SLOW
        .byte I_TRI, CH_NONE
        .byte L8, A5, L4, F5, D5
        .byte L8, D5, L4, F5, As5
        .byte L12, A5, L4, G5
        .byte L8, E5, L4, G5, C6
        .byte L8, D6, L4, C6, A5
        .byte L8, As5, L4, A5, F5
        .byte L6, A5, L2, G5, L4, F5, C5
        .byte L12, E5, L4, RST, END

        .cerror len(PATL) > 128, "at most 128 patterns"
pat_lo_tab .byte <PATF
pat_hi_tab .byte >PATF

PATF    = PATL
CHF     = CHL
